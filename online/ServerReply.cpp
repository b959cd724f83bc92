#include "online/ServerReply.h"

namespace brikkon {

bool ReplyIsOk(const QString& reply)
{
    return reply.startsWith(QLatin1StringView("OK"));
}

QStringList ReplyFields(const QString& reply, int count)
{
    // The last piece of the split is the text after the last "|": not a field.
    const QStringList pieces = reply.split(u'|');
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << (i + 1 < pieces.size() ? pieces.at(i) : QString());
    return fields;
}

} // namespace brikkon
