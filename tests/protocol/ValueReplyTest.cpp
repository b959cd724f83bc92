#include "protocol/ValueReply.h"

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// The server's reply, read by the game: each field keeps its place, an empty
// one too.
TEST(ValueReplyTest, TheReplyTheServerWritesIsReadFieldForField)
{
    const struct {
        ValueReply sent;
        const char* text;
    } cases[] = {
        {{"4.13", "Pv42", "New features", "bkr1"}, "OK|||4.13|Pv42|New features|bkr1|"},
        {{"", "Pv42", "", ""}, "OK||||Pv42|||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteValueReply(c.sent), c.text);
        const ValueReply read = ReadValueReply(WriteValueReply(c.sent));
        EXPECT_EQ(read.newestVersion, c.sent.newestVersion);
        EXPECT_EQ(read.p, c.sent.p);
        EXPECT_EQ(read.versionText, c.sent.versionText);
        EXPECT_EQ(read.replays, c.sent.replays);
    }
}

} // namespace
} // namespace brikkon
