/*
 * Strips the byte order mark and turns pieces of a file into text, in the encoding that the caller
 * names for each piece.
 */
#include "lang/TextDecoding.h"

#include "protocol/NameEncoding.h"

namespace brikkon {
namespace {

QString DecodeWindows1252(QByteArrayView bytes)
{
    // Each byte gives one UTF-16 unit, so the loop fills the uninitialized string exactly.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(char16_t(Windows1252Character(byte)));
    }
    return text;
}

}  // namespace

QByteArrayView WithoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

QString DecodePiece(QByteArrayView piece, bool utf8)
{
    return utf8 ? QString::fromUtf8(piece) : DecodeWindows1252(piece);
}

}  // namespace brikkon
