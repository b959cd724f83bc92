#pragma once

#include <QString>

namespace brikkon {

class MessageTable;
class TOptions;

// This program's version, as the version check compares it.
inline constexpr QLatin1StringView ProgramVersion{"4.12"};

// Whether the server's version number is newer than ProgramVersion. The
// comparison is numeric, not part by part: "4.2" is newer than "4.12" and
// "4.100" is older. A number that does not convert (empty, a comma,
// letters) counts as newer.
bool IsNewerVersion(const QString& serverVersion);

// The automatic check is allowed and its interval has passed: today (whole
// days) is later than LastCheck + CheckNewVersionInterval.
bool AutomaticCheckDue(const TOptions& options, double today);

// What the check shows.
class VersionCheckUi {
public:
    virtual ~VersionCheckUi() = default;
    virtual void CantConnect(const QString& text) = 0;
    virtual void ShowVersionDialog() = 0;
};

// What the server's answer to the version request (ScriptQuery::Version)
// means. A reply that does not begin with "OK" is reported in the manual
// mode only and changes nothing. Otherwise LastCheck becomes today and
// NewestVersion and VersionMessage are set; the dialog shows in the manual
// mode, and in the automatic mode (manual false) only when the version is
// newer.
void TakeVersionReply(bool manual, const QString& reply, TOptions& options, const MessageTable& messages,
                      double today, VersionCheckUi& ui);

} // namespace brikkon
