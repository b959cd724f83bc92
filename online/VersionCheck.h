#pragma once

#include <QString>

namespace brikkon {

class HttpClient;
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

// Asks the server for the newest version. In the automatic mode (manual
// false) it goes on only when AutomaticCheckDue, and stays silent unless
// there is a newer version; the manual mode always reports. LastCheck,
// NewestVersion and VersionMessage change only after a reply that begins
// with "OK".
void CheckNewVersion(bool manual, TOptions& options, const MessageTable& messages, HttpClient& http,
                     double today, VersionCheckUi& ui);

} // namespace brikkon
