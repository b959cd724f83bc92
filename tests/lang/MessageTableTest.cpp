#include "lang/MessageTable.h"

#include "lang/IniFile.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace Qt::StringLiterals;

TEST(MessageTable, StartsWithTheBuiltInEnglishTexts)
{
    MessageTable table;
    EXPECT_EQ(table[MessageId::GameMenu], "&Game");
    EXPECT_EQ(table[MessageId::StopQuestion], "Stop playing?");
    EXPECT_EQ(table[MessageId::RandomSkin], "Load random skin on new game");
    EXPECT_EQ(table[MessageId::CouldNotOpen], "Could not open %1.");  // the first of the program's own
    EXPECT_EQ(table[MessageId::Slot22], "");  // a slot no screen shows
    EXPECT_EQ(table.StartStopCaptions[0], "&Start");
    EXPECT_EQ(table.StartStopCaptions[1], "&Stop");
}

TEST(MessageTable, HoldsExactlyTheNumbersOneTo147)
{
    MessageTable table;
    table.set(static_cast<MessageId>(0), "x");
    table.set(static_cast<MessageId>(MessageTable::Count + 1), "x");
    table.set(MessageId::DimensionsItem, "Abmessungen");
    EXPECT_EQ(table[static_cast<MessageId>(0)], "");
    EXPECT_EQ(table[static_cast<MessageId>(MessageTable::Count + 1)], "");
    EXPECT_EQ(table[MessageId::DimensionsItem], "Abmessungen");
}

// Translators start from english.lng, the program from its built-in texts
// by name. Each number up to the last name is a key there holding the
// built-in text, and the file holds nothing beyond: a name given the wrong
// number puts its text under another key and fails here.
TEST(MessageTable, NamesAgreeWithTheShippedEnglishFile)
{
    const IniFile english(SourceTree() + u"/Lang/english.lng"_s);
    const MessageTable table;
    for (int n = 1; n <= MessageTable::Count; ++n) {
        const std::optional<QString> text = english.Value(u"Messages", QString::number(n));
        ASSERT_TRUE(text.has_value()) << "english.lng lacks message " << n;
        EXPECT_EQ(*text, table[static_cast<MessageId>(n)]) << "message " << n;
    }
    EXPECT_FALSE(english.Value(u"Messages", QString::number(MessageTable::Count + 1)).has_value());
}

TEST(MessageTable, StringHelpersRemoveAccessKeysAndQuotes)
{
    EXPECT_EQ(StripAmpersands("Highs&cores..."), "Highscores...");
    EXPECT_EQ(RemoveChar(u'"', "\"C:\\a b.wav\""), "C:\\a b.wav");
}
