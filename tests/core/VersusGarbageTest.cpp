/*
 * Checks how rows removed in one well turn into garbage rows for another. The first tests cover
 * the count GarbageRowsSent gives for a removal and the reports a landing figure produces, logged
 * as "removal:count:step:special". The next two queue rows on a running well, where they wait
 * until the falling figure has landed and its own full rows are gone. The last raises rows
 * straight into a grid and looks at their holes and colours.
 */
#include "GlassTestSupport.h"

#include "core/ColorRuns.h"
#include "core/VersusGarbage.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace brikkon::test;

namespace {

// A matrix column c lands in well column x + c - 1, so with x = 2 this line falls in column 4, and
// with x = -1 in column 1, its empty matrix columns hanging over the wall.
const std::string kVerticalLine = "..X./..X./..X./..X.";  // matrix column 3
const std::string kFiller = "..../..../..X./....";

}  // namespace

TEST(VersusGarbage, RowsSentFollowTheTableOfEachVariant)
{
    struct Case {
        Variant variant;
        RemovalReport removal;
        int sent;
    };
    // Each removal gives the count, the cascade step and the special flag. In Tetris 1, 2, 3 and 4
    // rows send 0, 1, 2 and 4. A special removal sends nothing, even for 3 rows. In ColorTetris
    // the count is in blocks and does not matter here: step 1 sends nothing even for 9 blocks, and
    // steps 2 and 5 send one row.
    const Case cases[] = {
        {Variant::Tetris, {1, 1, false}, 0},        {Variant::Tetris, {2, 1, false}, 1},
        {Variant::Tetris, {3, 1, false}, 2},        {Variant::Tetris, {4, 1, false}, 4},
        {Variant::Pentix, {5, 1, false}, 6},        {Variant::KidsPentix, {4, 1, false}, 4},
        {Variant::AdvancedTetris, {4, 1, false}, 4}, {Variant::AdvancedTetris, {1, 1, true}, 0},
        {Variant::AdvancedPentix, {3, 1, true}, 0},  {Variant::ColorTetris, {9, 1, false}, 0},
        {Variant::ColorTetris, {3, 2, false}, 1},    {Variant::ColorTetris, {4, 5, false}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GarbageRowsSent(c.variant, c.removal), c.sent)
            << Traits(c.variant).Caption << " " << c.removal.count << " at step " << c.removal.cascadeStep;
}

TEST(VersusGarbage, TheWellReportsRowsAtOnceCascadeStepsAndSpecials)
{
    GlassTest lines;
    lines.Restore({.rows = {"..........", "..........", "1.........", "111.111111", "111.111111", "111.111111",
                            "111.111111"},
                   .figure = kVerticalLine, .x = 2, .y = 1});
    lines.Glass().DropFigure();
    EXPECT_EQ(lines.effects.Only({"removal:"}), std::vector<std::string>{"removal:4:1:0"});

    GlassTest filler(Variant::AdvancedTetris);
    filler.Restore({.rows = {"..........", "..........", "..........", "11111.1111"}, .figure = kFiller, .x = 4,
                    .variant = Variant::AdvancedTetris, .special = true});
    filler.Glass().DropFigure();
    EXPECT_EQ(filler.effects.Only({"removal:"}), std::vector<std::string>{"removal:1:1:1"});

    GlassTest colours(Variant::ColorTetris);
    // The line lands in column 3 with its 1 at the bottom, on the two 1s there: step 1 takes that
    // run of three. The 2 above falls into the bottom row beside "22", which is step 2, and the 3
    // is left over.
    colours.Restore({.rows = {"..........", "..........", "..........", "..........", "..1.......", "221......."},
                     .figure = "..../..X./..X./..X.", .picture = 123, .x = 1, .y = 1, .variant = Variant::ColorTetris});
    colours.Glass().DropFigure();
    EXPECT_EQ(colours.effects.Only({"removal:"}), (std::vector<std::string>{"removal:3:1:0", "removal:3:2:0"}));
}

TEST(VersusGarbage, QueuedRowsWaitForTheLandingAndRiseAfterItsRemoval)
{
    GlassTest t(Variant::Tetris, 10, 8);
    // The well is exactly 8 rows high. The line falls down column 1 to rows 5 to 8 and fills the
    // gap in row 8, the bottom row, while row 7 keeps its other gaps and stays.
    t.Restore({.rows = {"..........", "..........", "..........", "..........", "..........", "..........",
                        ".1........", ".111111111"},
               .figure = kVerticalLine, .x = -1, .y = 1});
    t.Glass().QueueGarbageRow(3);
    t.Glass().QueueGarbageRow(7);
    EXPECT_EQ(t.Glass().GarbageWaiting(), 2);
    ASSERT_TRUE(t.Tick());  // the figure falls a row; nothing rises yet
    EXPECT_EQ(t.Well()[7], ".111111111");
    t.Glass().DropFigure();
    // The line (picture 0) completes the bottom row, which goes first; then
    // the two rows rise under what is left, the first queued at the bottom,
    // each with its hole, in the last picture of the block set.
    EXPECT_EQ(t.Well(), (std::vector<std::string>{"..........", "..........", "..........", "0.........",
                                                  "0.........", "01........", "555555.555", "55.5555555"}));
    EXPECT_EQ(t.Glass().GarbageWaiting(), 0);
    EXPECT_TRUE(t.Glass().Playing());
    EXPECT_EQ(t.effects.Only({"removal:"}), std::vector<std::string>{"removal:1:1:0"});
}

TEST(VersusGarbage, AWellPushedOverTheTopLosesAtTheLanding)
{
    GlassTest t(Variant::Tetris, 10, 6);
    t.Restore({.rows = {"..........", "..........", "..........", "..........", "...1......", "...1......"},
               .figure = kVerticalLine, .x = 6, .y = 1});
    // The line lands in column 8 on rows 3 to 6 of a 6-row well. Three rising rows would carry its
    // top from row 3 to row 0, above the well, so the game ends although the landing itself
    // fitted.
    for (int i = 0; i < 3; ++i)
        t.Glass().QueueGarbageRow(1);
    t.Glass().DropFigure();
    EXPECT_FALSE(t.Glass().Playing());
    EXPECT_EQ(t.effects.Only({"gameover"}), std::vector<std::string>{"gameover"});

    // A new game starts with nothing queued.
    t.Glass().QueueGarbageRow(1);
    // A row queued after the game is over does not count as waiting, even before NewGame.
    EXPECT_EQ(t.Glass().GarbageWaiting(), 0);
    t.Glass().NewGame();
    EXPECT_EQ(t.Glass().GarbageWaiting(), 0);
}

TEST(VersusGarbage, ColorTetrisRowsTakeFigureColoursThatFormNoRun)
{
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        GameSettings settings;
        settings.Difficulty = difficulty;
        WellGrid grid(20, 7);
        const std::vector<int> holes{1, 4, 4, 7, 2, 6, 3};
        ASSERT_TRUE(RaiseGarbageRows(grid, holes, Variant::ColorTetris, settings));
        // The second batch lifts the first from rows 14-20 to 11-17, so the run check below also
        // covers the seam between the two batches.
        ASSERT_TRUE(RaiseGarbageRows(grid, std::vector<int>{5, 5, 1}, Variant::ColorTetris, settings));
        EXPECT_EQ(MarkColorRuns(grid), 0) << "difficulty " << difficulty;
        for (int r = 11; r <= 20; ++r) {
            EXPECT_EQ(grid.BlocksInRow(r), 6) << "row " << r;
            for (int c = 1; c <= 7; ++c) {
                if (grid.Block(r, c)) {
                    // Tags count from 0, so difficulty 1 allows 0 to 3 and difficulty 3 allows 0
                    // to 5.
                    EXPECT_LT(grid.Block(r, c)->Tag(), difficulty + 3);
                }
            }
        }
        // The first hole of each batch lies lowest; the first batch rose by three.
        EXPECT_FALSE(grid.Block(20, 5));
        EXPECT_FALSE(grid.Block(18, 1));
        EXPECT_FALSE(grid.Block(17, 1));
        EXPECT_FALSE(grid.Block(14, 7));
    }
}
