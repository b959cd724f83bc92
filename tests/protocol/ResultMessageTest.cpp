/*
 * Builds the text of a game result, parses it back, and checks how replies are split at bars.
 * BuildResultMessage writes the fields in a fixed order between fixed keys and ends with zeros up
 * to a multiple of five; ParseResultMessage must return the same fields or nullopt. Five bytes
 * make eight Base32 characters, so a text of such a length encodes without spare bits.
 */
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// The base message for the other tests: its text has 44 characters up to and including z=, so it
// takes one zero.
ResultMessage Anna()
{
    return {.type = 3, .name = "Anna", .score = "1234", .p = "", .country = ""};
}

// Expects rather than asserts, so that one run shows every field that differs.
void ExpectSame(const ResultMessage& a, const ResultMessage& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.p, b.p);
    EXPECT_EQ(a.country, b.country);
}

TEST(ResultMessageTest, AnnasResultIsFortyFiveCharactersAndSeventyTwoEncoded)
{
    const std::string text = BuildResultMessage(Anna());
    EXPECT_EQ(text, "type=3|name=Anna|score=1234|key=X|p=|add=|z=0");
    EXPECT_EQ(text.size(), 45u);
    const std::string encoded = EncodeBase32(text);
    // 45 bytes are 360 bits, which make 72 groups of five.
    EXPECT_EQ(encoded.size(), 72u);
    const auto decoded = DecodeBase32(encoded);
    ASSERT_TRUE(decoded);
    const auto parsed = ParseResultMessage(*decoded);
    ASSERT_TRUE(parsed);
    ExpectSame(*parsed, Anna());
}

TEST(ResultMessageTest, ZerosFillUpToAMultipleOfFiveOnlyWhenNeeded)
{
    // Before padding the texts are 45, 43, 41 and 40 characters long, so they need 0, 2, 4 and 0
    // zeros.
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"Anna1", "type=3|name=Anna1|score=1234|key=X|p=|add=|z="},
        {"Ann", "type=3|name=Ann|score=1234|key=X|p=|add=|z=00"},
        {"A", "type=3|name=A|score=1234|key=X|p=|add=|z=0000"},
        {"", "type=3|name=|score=1234|key=X|p=|add=|z="},
    };
    for (const auto& c : cases) {
        ResultMessage message = Anna();
        message.name = c.name;
        EXPECT_EQ(BuildResultMessage(message), c.expected) << c.name;
    }
}

TEST(ResultMessageTest, FieldsTravelAsTypedAndComeBackWhole)
{
    // Nothing is escaped, so the parser must find the real separators among copies of them. In the
    // third message the first |score= belongs to the name and the last |add= to the country; the
    // true score is the 7 between them. In the two Bob messages only the last |z= starts the
    // padding: with the country |z= the text has 43 characters and ends in |z=|z=00 once padded.
    const ResultMessage cases[] = {
        {.type = 0, .name = "a|b=c", .score = "0", .p = "TOKEN", .country = "x=y|z"},
        {.type = 6, .name = "x|score=1", .score = "4294967295", .p = "P", .country = "NZ"},
        {.type = 2, .name = "|score=5|key=X|p=", .score = "7", .p = "R", .country = "|score=5|key=X|p=Q|add="},
        {.type = 1, .name = "Bob", .score = "1", .p = "", .country = "a|z=0"},
        {.type = 1, .name = "Bob", .score = "1", .p = "", .country = "|z="},
        {.type = 4, .name = "J\xF6rg", .score = "12", .p = "", .country = "\xD6sterreich"},
    };
    for (const auto& message : cases) {
        const std::string text = BuildResultMessage(message);
        EXPECT_EQ(text.size() % 5, 0u) << text;
        const auto parsed = ParseResultMessage(text);
        ASSERT_TRUE(parsed) << text;
        ExpectSame(*parsed, message);
    }
}

TEST(ResultMessageTest, ParsingRefusesTextsOfAnotherShape)
{
    // Each text but the first few is padded correctly, so that it fails for
    // the one fault it shows.
    const auto padded = [](std::string text) { return text.append((5 - text.size() % 5) % 5, '0'); };
    const std::string cases[] = {
        "",
        "type=3|name=Anna|score=1234|key=X|p=|add=|z=",      // 44: not a multiple of five
        "type=3|name=Anna|score=1234|key=X|p=|add=|z=1",     // padding not zero
        "type=3|name=Anna|score=1234|key=X|p=|add=|z=00000", // five zeros is too many
        padded("type=3|name=Anna|score=1234|key=X|p=|add=|x="),
        padded("tipe=3|name=Anna|score=1234|key=X|p=|add=|z="),
        padded("type=|name=Anna|score=1234|key=X|p=|add=|z="),
        padded("type=100|name=A|score=1234|key=X|p=|add=|z="),
        padded("type=3|name=Anna|score=-1234|key=X|p=|add=|z="),
        padded("type=3|name=Anna|score=|key=X|p=|add=|z="),
        padded("type=3|name=Anna|score=1234|key=Y|p=|add=|z="),
        padded("type=3|name=Anna|score=1234|key=X|p=|ad=|z="),
        padded("type=3|name=Anna|score=1234|key=X|add=|z="),
    };
    for (const std::string& text : cases)
        EXPECT_EQ(ParseResultMessage(text), std::nullopt) << text;
}

TEST(ResultMessageTest, ReplyFieldsEndAtTheLastBar)
{
    using Fields = std::vector<std::string>;
    EXPECT_EQ(ReplyFields("OK|a|b|4.13|c|New features|", 6), (Fields{"OK", "a", "b", "4.13", "c", "New features"}));
    EXPECT_EQ(ReplyFields("OK|a|b|4.13|c|New features", 6), (Fields{"OK", "a", "b", "4.13", "c", ""}));
    // Three bars close three fields, OK and two empty ones; the rest are filled with empty strings
    // up to the count asked for.
    EXPECT_EQ(ReplyFields("OK|||", 6), (Fields{"OK", "", "", "", "", ""}));
    // Without a bar no field is closed, so even OK is lost.
    EXPECT_EQ(ReplyFields("OK", 2), (Fields{"", ""}));
}

} // namespace
} // namespace brikkon
