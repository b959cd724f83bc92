#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace brikkon {

// Text that came from a file and must go back to it unchanged, even where
// the file is not valid UTF-8 (another program's value in the settings).
// Each byte of a broken sequence is held as a lone low surrogate,
// U+DC80 to U+DCFF, which no valid UTF-8 decodes to, so the way back is
// exact.
QString DecodeKeepingBytes(QByteArrayView bytes);
QByteArray EncodeKeepingBytes(QStringView text);

// The text as the program shows and uses it: every kept byte becomes
// U+FFFD, as a plain UTF-8 decoder would give.
QString WithoutKeptBytes(QString text);

} // namespace brikkon
