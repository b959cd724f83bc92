#include "shell/KeptBytes.h"

namespace brikkon {

namespace {

constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 where the
// bytes are broken (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate or a code point above U+10FFFF).
qsizetype SequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

// A low surrogate in the kept range that is not the second half of a pair.
bool IsKeptByte(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    return c >= FirstKeptByte && c <= LastKeptByte && (at == 0 || !text[at - 1].isHighSurrogate());
}

} // namespace

QString DecodeKeepingBytes(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString out;
    out.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype runStart = at;
        while (at < bytes.size()) {
            const qsizetype length = SequenceLength(bytes, at);
            if (length == 0)
                break;
            at += length;
        }
        out.append(QString::fromUtf8(bytes.sliced(runStart, at - runStart)));
        if (at < bytes.size()) {
            // Bytes below 0x80 are always well formed, so this is 0x80-0xFF.
            out.append(QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[at]))));
            ++at;
        }
    }
    return out;
}

QByteArray EncodeKeepingBytes(QStringView text)
{
    QByteArray out;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!IsKeptByte(text, at))
            continue;
        out += text.sliced(runStart, at - runStart).toUtf8();
        out += char(text[at].unicode() - 0xDC00);
        runStart = at + 1;
    }
    if (runStart == 0)
        return text.toUtf8();
    out += text.sliced(runStart).toUtf8();
    return out;
}

QString WithoutKeptBytes(QString text)
{
    for (qsizetype at = 0; at < text.size(); ++at)
        if (IsKeptByte(text, at))
            text[at] = QChar::ReplacementCharacter;
    return text;
}

} // namespace brikkon
