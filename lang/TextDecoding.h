#pragma once

#include <QByteArrayView>
#include <QString>

namespace brikkon {

// Language files were written in an 8-bit Western code page before they
// were written in UTF-8. A file that is valid UTF-8 (with or without a byte
// order mark) is read as UTF-8; any other is read as Windows-1252, so old
// files keep their accented letters.
QString DecodeLanguageText(QByteArrayView bytes);

}  // namespace brikkon
