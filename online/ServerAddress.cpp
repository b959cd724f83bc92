#include "online/ServerAddress.h"

#include "app/MakerLinks.h"
#include "app/TOptions.h"

using namespace Qt::StringLiterals;

namespace brikkon {

QString ScriptQuery::Result(const QString& encodedResult)
{
    return u"hs&prg=Brikkon&inf="_s + encodedResult;
}

QString ScriptQuery::Replay(const QString& p)
{
    return u"replay&prg=Brikkon&p="_s + p;
}

QString ScriptQuery::HighscorePage(int variant)
{
    return u"prg=Brikkon&show&type="_s + QString::number(variant);
}

QString ServerAddress(const TOptions& options)
{
    const QString fromEnvironment = qEnvironmentVariable("BRIKKON_SERVER").trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!options.ServerAddress.trimmed().isEmpty())
        return options.ServerAddress.trimmed();
    return u"http://"_s + MakerLinks::ServerHost;
}

QUrl ScriptUrl(const TOptions& options, const QString& query)
{
    QString server = ServerAddress(options);
    while (server.endsWith(u'/'))
        server.chop(1);
    return QUrl(server + u"/cgi-bin/version.pl?"_s + query);
}

} // namespace brikkon
