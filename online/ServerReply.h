#pragma once

#include <QString>

namespace brikkon {

// Only a reply of the server script whose first two characters are "OK"
// counts ("OKAY" does too).
bool ReplyIsOk(const QString& reply);

} // namespace brikkon
