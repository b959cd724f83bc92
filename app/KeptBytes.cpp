#include "app/KeptBytes.h"

#include "core/Utf8.h"

#include <string_view>

namespace brikkon {

namespace {

constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 where the
// bytes are broken.
qsizetype SequenceLength(QByteArrayView bytes, qsizetype at)
{
    auto next = static_cast<std::size_t>(at);
    if (!NextUtf8Character(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), next))
        return 0;
    return static_cast<qsizetype>(next) - at;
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
