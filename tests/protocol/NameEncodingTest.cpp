#include "protocol/NameEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace brikkon {
namespace {

// A name that fits the code page whole keeps every character in it, also
// when its bytes happen to be valid UTF-8; any other name goes in UTF-8 and
// loses only the characters past the field.
TEST(NameEncoding, ANameThatFitsWindows1252WholeIsKeptWholeInIt)
{
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        std::string readBack;
    };
    const Case cases[] = {
        {"plain", "Anna", "Anna", "Anna"},
        {"in the code page", "Zo\u00eb \u20ac", "Zo\xEB \x80", "Zo\u00eb \u20ac"},
        {"its bytes are UTF-8, twenty characters", "\u00c3\u00a9abcdefghijklmnopqr",
         "\xC3\xA9" "abcdefghijklmnopqr", "\u00c3\u00a9abcdefghijklmnopqr"},
        {"its bytes are UTF-8, short", "\u00c3\u00a9", "\xC3\xA9", "\u00c3\u00a9"},
        {"its bytes are UTF-8, cut to twenty", "\u00c3\u00a9abcdefghijklmnopqrstu",
         "\xC3\xA9" "abcdefghijklmnopqr", "\u00c3\u00a9abcdefghijklmnopqr"},
        // "\xD0\x9F" would read as a Cyrillic letter: this one goes in UTF-8.
        {"its bytes spell another alphabet", "\u00d0\u0178", "\xC3\x90\xC5\xB8", "\u00d0\u0178"},
        {"another alphabet", "\u0418\u0433\u0440\u043e\u043a", "\u0418\u0433\u0440\u043e\u043a",
         "\u0418\u0433\u0440\u043e\u043a"},
        // Eleven characters, the last past the twenty bytes of UTF-8: what
        // is left fits the code page.
        {"cut before its only foreign letter", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u0141",
         std::string(10, '\xE9'), "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
        {"a leading byte-order mark", "\uFEFFAnn", "\xEF\xBB\xBF" "Ann", "\uFEFFAnn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = EncodeFieldText(c.name, NameFieldSize);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(DecodeFieldText(bytes), c.readBack);
        EXPECT_EQ(EncodeFieldText(c.readBack, NameFieldSize), bytes) << "the kept name is kept as it is";
    }
}

// Old copies wrote every name in Windows-1252: bytes that are valid UTF-8 but
// spell a text the code page holds are theirs.
TEST(NameEncoding, BytesAreReadAsUtf8OnlyWhenTheCodePageWouldNotHaveWrittenThem)
{
    struct Case {
        std::string bytes;
        std::string name;
    };
    const Case cases[] = {
        {"J\xF6rg", "J\u00f6rg"},
        {"J\xC3\xB6rg", "J\u00c3\u00b6rg"},
        {"\xC3\x83\xC2\xA9", "\u00c3\u00a9"}, // as the code page's look-alike of UTF-8 was written before
        {"\xC5\x81ukasz", "\u0141ukasz"},
        {"\xD0\x9F", "\u041f"},
        {"ab\xD0", "ab\u00d0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodeFieldText(c.bytes), c.name);
    }
}

} // namespace
} // namespace brikkon
