#pragma once

#include <QString>
#include <QStringList>

namespace brikkon {

// The server script answers with fields, each ended by "|"; field 0 is the
// status. Only a reply whose first two characters are "OK" counts ("OKAY"
// does too).
bool ReplyIsOk(const QString& reply);

// Fields 0 to count - 1 from the front of the reply, split as the codec
// splits them: a field not followed by "|" reads as empty, and so does
// every field after it.
QStringList ServerReplyFields(const QString& reply, int count);

} // namespace brikkon
