#pragma once

#include <QByteArrayView>
#include <QString>

namespace brikkon {

// Language files were written in an 8-bit Western code page before they
// were written in UTF-8. A file whose bytes (after a UTF-8 byte order mark,
// if any) are valid UTF-8 is read as UTF-8; any other is read as
// Windows-1252, so old files keep their accented letters. The choice is
// made once for the whole file and applied to each piece decoded from it.
QByteArrayView WithoutByteOrderMark(QByteArrayView bytes);
QString DecodePiece(QByteArrayView piece, bool utf8);

}  // namespace brikkon
