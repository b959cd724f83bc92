#pragma once

#include <QString>
#include <QUrl>

namespace brikkon {

class TOptions;

// The queries of the server script, as the server expects them.
namespace ScriptQuery {
inline constexpr QLatin1StringView Value{"version&prg=brikkon"};
inline constexpr QLatin1StringView Version{"version&prg=BRIKKON"};
QString Result(const QString& encodedResult);
QString Replay(const QString& p);
QString HighscorePage(int variant);
} // namespace ScriptQuery

// The server of the highscore and version script: the environment variable
// BRIKKON_SERVER when set, else the setting "ServerAddress", else the
// maker's. For example "http://127.0.0.1:8642".
QString ServerAddress(const TOptions& options);

// The script on that server with the query.
QUrl ScriptUrl(const TOptions& options, const QString& query);

} // namespace brikkon
