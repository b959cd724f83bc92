#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brikkon {

// The 32 characters of the result encoding, value 0 first. The server decodes
// with the same table, so changing it breaks every client in the field.
inline constexpr std::string_view ResultAlphabet = "VTP8HS2WZMNLEJXFCARQ796K4GDB3Y5U";

// The bytes as one string of bits, most significant bit first, zero bits put
// in front up to a multiple of five, each five bits one alphabet character.
// Five bytes give eight characters.
std::string EncodeBase32(std::string_view bytes);

// The inverse of EncodeBase32. Nothing for a character outside the alphabet,
// a length no byte string encodes to, or set bits in the leading padding.
std::optional<std::string> DecodeBase32(std::string_view text);

} // namespace brikkon
