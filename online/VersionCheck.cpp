/*
 * Decides when an automatic check is due and what a reply changes. TakeVersionReply stores the
 * answer in the options before it calls the ui, since the version dialog reads it from there.
 */
#include "online/VersionCheck.h"

#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "online/ServerReply.h"
#include "protocol/ValueReply.h"

#include <cmath>
#include <optional>

namespace brikkon {

namespace {

// A decimal number with "." as the separator; infinities and NaN, which
// Qt's conversion would accept, are no version numbers.
std::optional<double> VersionNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool IsNewerVersion(const QString& serverVersion)
{
    // Compared as numbers, so "1.10" equals 1.1 and is below "1.9". A server text that is no
    // number counts as newer; ProgramVersion must be one.
    const std::optional<double> server = VersionNumber(serverVersion);
    return !server || *VersionNumber(ProgramVersion) < *server;
}

bool AutomaticCheckDue(const TOptions& options, double today)
{
    // Strictly more than the interval: last checked on day 100 with interval 5, it is due from day
    // 106.
    return options.CheckNewVersion && std::floor(today) > options.LastCheck + options.CheckNewVersionInterval;
}

void TakeVersionReply(bool manual, const QString& reply, TOptions& options, const MessageTable& messages,
                      double today, VersionCheckUi& ui)
{
    if (!ReplyIsOk(reply)) {
        if (manual)
            ui.CantConnect(messages[MessageId::CantConnect]);
        // LastCheck stays as it was, so a failed automatic check remains due.
        return;
    }
    const ValueReply values = ReadValueReply(reply.toStdString());
    options.LastCheck = std::floor(today);
    options.NewestVersion = QString::fromStdString(values.newestVersion);
    const bool newer = IsNewerVersion(options.NewestVersion);
    options.VersionMessage = newer ? QString::fromStdString(values.versionText) : messages[MessageId::HaveNewestVersion];
    if (manual || newer)
        ui.ShowVersionDialog();
}

} // namespace brikkon
