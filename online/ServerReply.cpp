#include "online/ServerReply.h"

#include "protocol/ResultMessage.h"

namespace brikkon {

bool ReplyIsOk(const QString& reply)
{
    return reply.startsWith(QLatin1StringView("OK"));
}

QStringList ServerReplyFields(const QString& reply, int count)
{
    QStringList fields;
    for (const std::string& field : ReplyFields(reply.toStdString(), std::size_t(count)))
        fields << QString::fromStdString(field);
    return fields;
}

} // namespace brikkon
