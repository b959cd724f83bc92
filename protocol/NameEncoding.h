#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brikkon {

// Names and countries are kept in fixed byte fields (the best-scores file)
// and travel to the server as bytes. Files and servers of old copies know
// only Windows-1252, so a text that code page can hold is still written in
// it; any other text is written in UTF-8. A reader takes bytes that are
// valid UTF-8 and hold a byte above 127 as UTF-8, as the language files do,
// unless the text they spell is all in the code page and would be written
// there: then they are Windows-1252 that happens to be valid UTF-8 ("Ã©"),
// the way older files hold such names too. Anything else is Windows-1252,
// where every byte means a character.

// The sizes of the two fields, as the server accepts them.
inline constexpr std::size_t NameFieldSize = 20;
inline constexpr std::size_t CountryFieldSize = 40;

// The character a Windows-1252 byte stands for. The five bytes the code page
// leaves unassigned stand for the C1 control of the same number, so every
// byte decodes and encodes back to itself.
char32_t Windows1252Character(unsigned char byte);

// The field's bytes as UTF-8 text, by the rule above.
std::string DecodeFieldText(std::string_view bytes);

// The bytes of a field of `size` bytes for the UTF-8 text: its first `size`
// characters in Windows-1252 when the code page holds them and they read
// back as written, else the text in UTF-8 cut after the last whole character
// that fits (in Windows-1252 after all when what is left fits it). Whatever
// is written decodes to the characters that were kept.
std::string EncodeFieldText(std::string_view utf8, std::size_t size);

} // namespace brikkon
