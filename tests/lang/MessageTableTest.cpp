#include "lang/MessageTable.h"

#include <gtest/gtest.h>

using namespace brikkon;

TEST(MessageTable, StartsWithTheBuiltInEnglishTexts)
{
    MessageTable table;
    EXPECT_EQ(table[2], "&Game");
    EXPECT_EQ(table[41], "Stop playing?");
    EXPECT_EQ(table[146], "Load random skin on new game");
    EXPECT_EQ(table[147], "Could not open %1.");  // the first of the program's own
    EXPECT_EQ(table[22], "");  // a slot no screen shows
    EXPECT_EQ(table.StartStopCaptions[0], "&Start");
    EXPECT_EQ(table.StartStopCaptions[1], "&Stop");
}

TEST(MessageTable, HoldsExactlyTheNumbersOneTo147)
{
    MessageTable table;
    table.set(0, "x");
    table.set(148, "x");
    table.set(17, "Abmessungen");
    EXPECT_EQ(table[0], "");
    EXPECT_EQ(table[148], "");
    EXPECT_EQ(table[17], "Abmessungen");
}

TEST(MessageTable, StringHelpersRemoveAccessKeysAndQuotes)
{
    EXPECT_EQ(StripAmpersands("Highs&cores..."), "Highscores...");
    EXPECT_EQ(RemoveChar(u'"', "\"C:\\a b.wav\""), "C:\\a b.wav");
}
