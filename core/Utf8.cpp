/*
 * Decodes and checks UTF-8 one character at a time. NextUtf8Character does all the validation; the
 * other two functions loop over it and stop at its first failure.
 */
#include "core/Utf8.h"

namespace brikkon {

std::optional<char32_t> NextUtf8Character(std::string_view bytes, std::size_t& at)
{
    // Needs `at` below bytes.size(); both loops below test that first.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (bytes.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The `least` test catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    at += length;
    return c;
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();)
        if (!NextUtf8Character(bytes, at))
            return false;
    return true;
}

std::string_view WholeUtf8Prefix(std::string_view bytes, std::size_t maxBytes)
{
    std::size_t end = 0;
    // `end` trails `at`, so a character that crosses maxBytes is left out: with characters of 1
    // and 2 bytes and a limit of 2, `end` stays 1.
    for (std::size_t at = 0; at < bytes.size() && NextUtf8Character(bytes, at) && at <= maxBytes;)
        end = at;
    return bytes.substr(0, end);
}

} // namespace brikkon
