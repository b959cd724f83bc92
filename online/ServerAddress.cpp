/*
 * Builds the address of a script request: ServerAddress picks the server, and ScriptUrl appends
 * the script's target with the query. The ScriptQuery functions only convert strings to and from
 * the protocol code.
 */
#include "online/ServerAddress.h"

#include "app/MakerLinks.h"
#include "app/TOptions.h"

using namespace Qt::StringLiterals;

namespace brikkon {

QString ScriptQuery::Result(const QString& encodedResult)
{
    return QString::fromStdString(ResultQuery(encodedResult.toStdString()));
}

QString ScriptQuery::Replay(const QString& p)
{
    return QString::fromStdString(ReplayQuery(p.toStdString()));
}

QString ScriptQuery::HighscorePage(Variant variant)
{
    return QString::fromStdString(PageQuery(variant));
}

QString ServerAddress(const TOptions& options)
{
    const QString fromEnvironment = qEnvironmentVariable("BRIKKON_SERVER").trimmed();
    // A value of blanks alone counts as unset, here and in the setting.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!options.ServerAddress.trimmed().isEmpty())
        return options.ServerAddress.trimmed();
    return u"http://"_s + MakerLinks::ServerHost;
}

QUrl ScriptUrl(const TOptions& options, const QString& query)
{
    QString server = ServerAddress(options);
    // Takes off every slash at the end: "host//" becomes "host".
    while (server.endsWith(u'/'))
        server.chop(1);
    return QUrl(server + QString::fromStdString(ScriptTarget(query.toStdString())));
}

} // namespace brikkon
