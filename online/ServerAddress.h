#pragma once

#include "core/Variant.h"
#include "protocol/ScriptRequest.h"

#include <QString>
#include <QUrl>

namespace brikkon {

class TOptions;

// The queries of protocol/ScriptRequest.h as the requests take them.
namespace ScriptQuery {
inline const QString Value = QString::fromStdString(ValueQuery());
inline const QString Version = QString::fromStdString(VersionQuery());
QString Result(const QString& encodedResult);
QString Replay(const QString& p);
QString HighscorePage(Variant variant);
} // namespace ScriptQuery

// The server of the highscore and version script: the environment variable
// BRIKKON_SERVER when set, else the setting "ServerAddress", else the
// maker's. For example "http://127.0.0.1:8642".
QString ServerAddress(const TOptions& options);

// The script on that server with the query.
QUrl ScriptUrl(const TOptions& options, const QString& query);

} // namespace brikkon
