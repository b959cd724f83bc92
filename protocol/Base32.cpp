#include "protocol/Base32.h"

#include <array>
#include <cstdint>

namespace brikkon {

namespace {

constexpr std::array<std::int8_t, 256> MakeValueTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < ResultAlphabet.size(); ++i)
        table[static_cast<unsigned char>(ResultAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> ValueOf = MakeValueTable();

} // namespace

std::string EncodeBase32(std::string_view bytes)
{
    const std::size_t bits = bytes.size() * 8;
    const std::size_t groups = (bits + 4) / 5;
    std::string text;
    text.reserve(groups);
    // The padding sits in front, so the first group takes the spare bits.
    unsigned buffer = 0;
    int held = static_cast<int>(groups * 5 - bits);
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 5) {
            held -= 5;
            text += ResultAlphabet[(buffer >> held) & 31u];
        }
        buffer &= (1u << held) - 1u;
    }
    return text;
}

std::optional<std::string> DecodeBase32(std::string_view text)
{
    const std::size_t bits = text.size() * 5;
    const std::size_t padding = bits % 8;
    // Encoding pads fewer than five bits; more would mean a length that no
    // byte string gives.
    if (padding >= 5)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(bits / 8);
    unsigned buffer = 0;
    int held = -static_cast<int>(padding);
    for (const char c : text) {
        const int value = ValueOf[static_cast<unsigned char>(c)];
        if (value < 0)
            return std::nullopt;
        if (held < 0) {
            // The first group: its leading padding bits must be zero.
            if ((static_cast<unsigned>(value) >> (5 - padding)) != 0)
                return std::nullopt;
            buffer = static_cast<unsigned>(value) & ((1u << (5 - padding)) - 1u);
            held = static_cast<int>(5 - padding);
            continue;
        }
        buffer = (buffer << 5) | static_cast<unsigned>(value);
        held += 5;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((buffer >> held) & 0xFFu);
            buffer &= (1u << held) - 1u;
        }
    }
    return bytes;
}

} // namespace brikkon
