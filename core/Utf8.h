#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace brikkon {

// The character at `at` in strict UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF); `at` moves past it. Nothing, and `at` unmoved,
// where the bytes there are broken or cut short.
std::optional<char32_t> NextUtf8Character(std::string_view bytes, std::size_t& at);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The longest start of `bytes` made of whole characters, at most maxBytes
// long and ending before anything broken.
std::string_view WholeUtf8Prefix(std::string_view bytes, std::size_t maxBytes);

} // namespace brikkon
