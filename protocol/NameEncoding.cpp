#include "protocol/NameEncoding.h"

#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <optional>

namespace brikkon {

namespace {

// Bytes 0x80-0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<unsigned char> Windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    const auto found = std::find(HighControls.begin(), HighControls.end(), c);
    if (found == HighControls.end())
        return std::nullopt;
    return static_cast<unsigned char>(0x80 + (found - HighControls.begin()));
}

// Characters below U+10000 only, which every Windows-1252 character is.
void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool HasHighByte(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) > 127; });
}

bool LooksLikeUtf8(std::string_view bytes)
{
    return HasHighByte(bytes) && IsValidUtf8(bytes);
}

// The first `count` characters in Windows-1252, or nothing when one of them
// has no byte there.
std::optional<std::string> Windows1252Prefix(std::string_view utf8, std::size_t count)
{
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size() && bytes.size() < count;) {
        const std::optional<char32_t> c = NextUtf8Character(utf8, at);
        const std::optional<unsigned char> byte = c ? Windows1252Byte(*c) : std::nullopt;
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

// Bytes that look like UTF-8 are UTF-8, unless the text they spell is one
// the encoder writes in Windows-1252: every character in the code page, and
// those bytes not looking like UTF-8 in turn. Such bytes are Windows-1252
// that happens to be valid UTF-8 (C3 A9 for "Ã©", as older files hold it
// too).
bool ReadsAsUtf8(std::string_view bytes)
{
    if (!LooksLikeUtf8(bytes))
        return false;
    const std::optional<std::string> single = Windows1252Prefix(bytes, bytes.size());
    return !single || LooksLikeUtf8(*single);
}

std::string DecodeWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char b : bytes)
        AppendUtf8(text, Windows1252Character(static_cast<unsigned char>(b)));
    return text;
}

// The text's Windows-1252 bytes when they hold it whole and read back as
// it, else nothing.
std::optional<std::string> Windows1252Field(std::string_view utf8)
{
    std::optional<std::string> bytes = Windows1252Prefix(utf8, utf8.size());
    if (bytes && ReadsAsUtf8(*bytes))
        return std::nullopt;
    return bytes;
}

} // namespace

char32_t Windows1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char32_t(byte);
}

std::string DecodeFieldText(std::string_view bytes)
{
    return ReadsAsUtf8(bytes) ? std::string(bytes) : DecodeWindows1252(bytes);
}

std::string EncodeFieldText(std::string_view utf8, std::size_t size)
{
    // The first `size` characters in the code page, when it holds them; a
    // text cut in UTF-8 may still fit it whole once cut.
    std::size_t first = 0;
    for (std::size_t count = 0; count < size && first < utf8.size(); ++count)
        if (!NextUtf8Character(utf8, first))
            break;
    if (std::optional<std::string> bytes = Windows1252Field(utf8.substr(0, first)))
        return *bytes;
    const std::string_view cut = WholeUtf8Prefix(utf8, size);
    if (std::optional<std::string> bytes = Windows1252Field(cut))
        return *bytes;
    return std::string(cut);
}

} // namespace brikkon
