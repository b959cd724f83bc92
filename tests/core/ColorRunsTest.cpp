/*
 * Checks how runs of three or more equal colours are found, removed and scored. The first tests
 * mark runs on bare grids drawn as text. The others restore a colour game with an upright figure,
 * drop or turn it, and compare the well, counters and sounds. A figure's picture number holds its
 * three colours as digits, the last digit being the top block: 132 is 2 over 3 over 1.
 */
#include "GlassTestSupport.h"

#include "core/ColorRuns.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace brikkon::test;

namespace {

// A grid from rows of '.' and digits, top row first.
WellGrid GridOf(const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be at least one row and all should be equally
    // long. Text positions count from 0 and grid positions from 1, and the digit '3' becomes
    // picture 3.
    WellGrid grid(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != '.')
                grid.PutNewBlock(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c] - '0', 0);
    return grid;
}

std::vector<std::string> EmptyRows(int n) { return std::vector<std::string>(n, ".........."); }

}  // namespace

TEST(ColorRuns, RunsOfThreeOrMoreAreMarkedOnceAndCountedPerRun)
{
    // The second number is the sum of the run lengths. Five in a row give 5, not the 9 that three
    // overlapping groups of three would give.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"111......."}, 3},
        {{"11111....."}, 5},          // a run of five counts 5
        {{"111222...."}, 6},
        {{"11.11....."}, 0},          // a gap breaks the run
        {{"1121......"}, 0},          // so does another colour
        {{"....", "....", "...."}, 0},
        {{".1..", "111.", ".1.."}, 6},  // crossing runs: five blocks, six marks
        {{"1...", ".1..", "..1."}, 3},  // falling diagonal
        {{"..1.", ".1..", "1..."}, 3},  // rising diagonal
    };
    for (const auto& [rows, marks] : cases) {
        WellGrid grid = GridOf(rows);
        EXPECT_EQ(MarkColorRuns(grid), marks) << rows.front();
    }
}

TEST(ColorRuns, DiagonalsOfThreeInEveryCornerAreFound)
{
    // A 5 x 6 well with a diagonal of exactly three cells in one corner.
    const std::vector<std::string> corners[] = {
        {"..2...", ".2....", "2.....", "......", "......"},  // top left, rising
        {"...2..", "....2.", ".....2", "......", "......"},  // top right, falling
        {"......", "......", ".....2", "....2.", "...2.."},  // bottom right, rising
        {"......", "......", "2.....", ".2....", "..2..."},  // bottom left, falling
    };
    // The shortest diagonal that can hold a run lies right at each corner, so a scan that stops
    // one diagonal too early would miss it.
    for (const auto& rows : corners) {
        WellGrid grid = GridOf(rows);
        EXPECT_EQ(MarkColorRuns(grid), 3) << rows[0] << "|" << rows[4];
    }
}

TEST(ColorRuns, UprightThreeOfOneColourVanishesAtOnce)
{
    GlassTest t(Variant::ColorTetris);
    t.Restore({.rows = EmptyRows(6), .figure = "..../..X./..X./..X.", .picture = 111, .x = 2, .y = 1,
               .variant = Variant::ColorTetris, .toGo = 90});
    // Drops what Restore logged, so only the effects of the drop are compared.
    t.effects.log.clear();
    t.Glass().DropFigure();
    EXPECT_EQ(t.Well(), EmptyRows(6));
    // Three marks take the counter from 90 to 87 and score 10 each. At level 1 with the preview
    // shown there is no further bonus.
    EXPECT_EQ(t.Glass().Scores().ToGo(), 87);
    EXPECT_EQ(t.Glass().Scores().GameScore(), 30u);
    EXPECT_EQ(t.effects.Sounds(), (std::vector<std::string>{"sound:Drop", "sound:Removal"}));
}

TEST(ColorRuns, RunOfFiveCountsFiveAndTheBlocksAboveFallStraightDown)
{
    // The figure's bottom block (colour 1) completes the row; 3 and 2 fall.
    GlassTest t(Variant::ColorTetris);
    // The block column is the third of the figure's four, so at x = 1 it falls into the gap in
    // column 3.
    t.Restore({.rows = {"..........", "..........", "..........", "..........", "..........", "11.11....."},
               .figure = "..../..X./..X./..X.", .picture = 132, .x = 1, .y = 1, .variant = Variant::ColorTetris,
               .toGo = 90});
    t.Glass().DropFigure();
    // Five marks: 90 - 5 = 85, and 5 * 10 = 50 points.
    EXPECT_EQ(t.Glass().Scores().ToGo(), 85);
    EXPECT_EQ(t.Glass().Scores().GameScore(), 50u);
    EXPECT_EQ(t.Well(), (std::vector<std::string>{"..........", "..........", "..........",
                                                  "..........", "..2.......", "..3......."}));
}

TEST(ColorRuns, CascadeRemovesTheRunThatFallingBlocksFormAndScoresAgain)
{
    GameSettings settings;
    settings.ShowNextFigure = false;  // each step: 5 x (level - 1 + 1) + 10 per mark
    GlassTest t(Variant::ColorTetris, 10, 24, settings);
    // The figure lands as 3, 2, 1 on top of the two 1s in column 3, which makes three 1s in a row.
    t.Restore({.rows = {"..........", "..........", "..........", "..........", "..1.......", "221......."},
               .figure = "..../..X./..X./..X.", .picture = 123, .x = 1, .y = 1, .variant = Variant::ColorTetris,
               .toGo = 90});
    t.effects.log.clear();
    t.Glass().DropFigure();
    // Step 1 removes the column of 1s; the 2 that falls completes "222";
    // the 3 is left.
    EXPECT_EQ(t.Well()[5], "..3.......");
    // Two steps of three marks each: 90 - 6 = 84. Each step scores 5 for the hidden preview and 30
    // for its marks, 70 in all.
    EXPECT_EQ(t.Glass().Scores().ToGo(), 84);
    EXPECT_EQ(t.Glass().Scores().GameScore(), 2u * (5 + 30));
    EXPECT_EQ(t.effects.Sounds(), (std::vector<std::string>{"sound:Drop", "sound:Removal", "sound:Removal"}));
    // Runs of colours are no rows.
    EXPECT_TRUE(t.effects.Only({"rows:"}).empty());
}

TEST(ColorRuns, LevelUpDuringARemovalScoresAtTheNewLevelWithTheLevelSound)
{
    GlassTest t(Variant::ColorTetris);
    t.Restore({.rows = EmptyRows(6), .figure = "..../..X./..X./..X.", .picture = 555, .x = 2, .y = 1,
               .variant = Variant::ColorTetris, .toGo = 3});
    t.effects.log.clear();
    t.Glass().DropFigure();
    EXPECT_EQ(t.Glass().Scores().GameLevel(), 2);
    // The three marks use up the counter, which starts afresh for level 2.
    EXPECT_EQ(t.Glass().Scores().ToGo(), 102);
    // Scored at level 2: 5 * (2 - 1) + 30 = 35. At level 1 it would have been 30.
    EXPECT_EQ(t.Glass().Scores().GameScore(), 35u);
    EXPECT_EQ(t.effects.Sounds(), (std::vector<std::string>{"sound:Drop", "sound:LevelUp"}));
}

TEST(ColorRuns, TurningCyclesTheColoursEvenAgainstAWall)
{
    GlassTest t(Variant::ColorTetris);
    // With x = 8 the blocks stand in column 10, against the right wall.
    t.Restore({.rows = EmptyRows(6), .figure = "..../..X./..X./..X.", .picture = 321, .x = 8, .y = 1,
               .variant = Variant::ColorTetris, .toGo = 90});
    t.Glass().RotateFigure();
    // The top colour goes to the bottom and the other two move up: 1, 2, 3 from the top becomes 2,
    // 3, 1.
    EXPECT_EQ(t.Glass().Figure()->PictureNumber(), 132);
    t.Glass().DropFigure();
    EXPECT_EQ(t.Well()[3], ".........2");
    EXPECT_EQ(t.Well()[5], ".........1");
}
