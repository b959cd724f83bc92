/*
 * Pins down a text form for bytes that carries five bits in each character of ResultAlphabet. Bits
 * are taken from the highest down, and when they do not fill whole groups, zero bits go in front.
 * Decoding must give back the exact bytes or, for a text that encoding could not have produced,
 * nullopt.
 */
#include "protocol/Base32.h"

#include <gtest/gtest.h>

#include <set>

namespace brikkon {
namespace {

TEST(Base32Test, AlphabetHasThirtyTwoDistinctUpperCaseLettersOrDigits)
{
    const std::set<char> distinct(ResultAlphabet.begin(), ResultAlphabet.end());
    EXPECT_EQ(ResultAlphabet.size(), 32u);
    EXPECT_EQ(distinct.size(), 32u);
    for (const char c : ResultAlphabet)
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
}

TEST(Base32Test, TypeKeyGivesTheGroupValuesOfItsBits)
{
    std::string expected;
    // The 40 bits begin 01110100 01111001, read in fives as 01110 = 14, 10001 = 17 and so on; they
    // fill eight groups without padding.
    for (const int value : {14, 17, 28, 23, 0, 25, 9, 29})
        expected += ResultAlphabet[value];
    EXPECT_EQ(EncodeBase32("type="), expected);
    EXPECT_EQ(DecodeBase32(expected), "type=");
}

TEST(Base32Test, EveryLengthAndByteValueSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (std::size_t length = 0; length <= 13; ++length) {
        // The slice starts at 250 - 7 * length, for 13 at 159, so its bytes all have the top bit
        // set and a sign-extended char would spoil the groups.
        const std::string bytes = all.substr(250 - length * 7 % 250, length);
        const std::string text = EncodeBase32(bytes);
        // Rounds up: one byte needs (8 + 4) / 5 = 2 characters.
        EXPECT_EQ(text.size(), (length * 8 + 4) / 5) << length;
        EXPECT_EQ(DecodeBase32(text), bytes) << length;
    }
    EXPECT_EQ(DecodeBase32(EncodeBase32(all)), all);
}

TEST(Base32Test, PaddingBitsGoInFrontOfTheFirstByte)
{
    // One byte is eight bits, padded to ten: 00 + 11111111 -> 00111, 11111.
    EXPECT_EQ(EncodeBase32("\xFF"), (std::string{ResultAlphabet[7], ResultAlphabet[31]}));
}

TEST(Base32Test, DecodingRefusesWhatNoEncodingGives)
{
    const std::string valid = EncodeBase32("type=");
    // At most four bits can be spare, as five would be a needless character: three characters hold
    // 15 bits, one byte and 7 over. The last case starts with 01000, whose second bit lies in the
    // padding.
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"lower-case letter", std::string(valid).replace(3, 1, "v")},
        {"digit 0 is not in the alphabet", std::string(valid).replace(0, 1, "0")},
        {"letter O is not in the alphabet", std::string(valid).replace(7, 1, "O")},
        {"space", valid + " "},
        {"one character holds no byte", valid.substr(0, 1)},
        {"three characters leave seven spare bits", valid.substr(0, 3)},
        {"six characters leave six spare bits", valid.substr(0, 6)},
        {"set bit in the leading padding", std::string{ResultAlphabet[8], ResultAlphabet[0]}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBase32(c.text), std::nullopt) << c.why;
}

} // namespace
} // namespace brikkon
