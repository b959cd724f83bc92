/*
 * Tests how a reply begins, case included; an empty one fails.
 */
#include "online/ServerReply.h"

#include "protocol/ValueReply.h"

namespace brikkon {

bool ReplyIsOk(const QString& reply)
{
    return reply.startsWith(QLatin1StringView(OkStatus.data(), qsizetype(OkStatus.size())));
}

} // namespace brikkon
