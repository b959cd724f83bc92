#include "app/KeptBytes.h"

#include <gtest/gtest.h>

namespace brikkon {
namespace {

TEST(KeptBytes, BrokenUtf8GoesBackByteForByte)
{
    const QByteArray cases[] = {
        "K\xC0\xAF",                  // an overlong '/'
        "\xE2\x82",                   // a sequence cut short
        "a\x80z",                     // a stray continuation byte
        "\xED\xA0\x80",               // an encoded surrogate
        "\xF4\x90\x80\x80",           // above U+10FFFF
        "\xFF\xFE",                   // bytes that never start anything
        "caf\xE9 \xF0\x9F\x92\x80\x80", // Latin-1, then a skull and a stray byte
        "\xE2\x82\xAC\xE2\x82",       // a whole euro sign, then half of one
    };
    for (const QByteArray& bytes : cases) {
        const QString text = DecodeKeepingBytes(bytes);
        EXPECT_EQ(EncodeKeepingBytes(text), bytes) << bytes.toHex(' ').toStdString();
        EXPECT_TRUE(WithoutKeptBytes(text).contains(QChar::ReplacementCharacter)) << bytes.toHex(' ').toStdString();
    }
}

// U+1F480 is the pair D83D DC80: its second half lies in the range that
// holds kept bytes, and must stay a character.
TEST(KeptBytes, ValidUtf8IsPlainText)
{
    const QByteArray bytes = "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x92\x80 \xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA";
    const QString text = DecodeKeepingBytes(bytes);
    EXPECT_EQ(text, QString::fromUtf8(bytes));
    EXPECT_EQ(WithoutKeptBytes(text), text);
    EXPECT_EQ(EncodeKeepingBytes(text), bytes);
    EXPECT_EQ(EncodeKeepingBytes(text + DecodeKeepingBytes("\xC0")), bytes + "\xC0");
}

TEST(KeptBytes, TheProgramSeesAReplacementCharacterForEachKeptByte)
{
    EXPECT_EQ(WithoutKeptBytes(DecodeKeepingBytes("a\xC0\xAF" "b")), QStringLiteral(u"a\uFFFD\uFFFDb"));
}

} // namespace
} // namespace brikkon
