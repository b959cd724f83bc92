/*
 * Plays single situations of the game on small boards and checks how figures enter, move, turn,
 * fall, drop and land, how special figures shoot, and when the game ends. The usual course is to
 * restore a board, clear the effects log, act on the glass and then compare the well, the scores
 * and the recorded effects. A drop disarms the next one, so tests that drop repeatedly must call
 * RearmDrop in between.
 */
#include "GlassTestSupport.h"

#include "core/Shapes.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace brikkon::test;

namespace {

// At figure position x this line stands in glass column x + 2, so x = 3 means column 5 and x = 8
// column 10.
const std::string kVerticalLine = "..X./..X./..X./..X.";  // column 3
const std::string kSquare = "..../.XX./.XX./....";
const std::string kFiller = "..../..../..X./....";
const std::string kEraser = "..../..X./..X./....";

std::vector<std::string> EmptyRows(int n, int cols = 10) { return std::vector<std::string>(n, std::string(cols, '.')); }

}  // namespace

TEST(GlassRules, NewFigureEntersCentredForEveryWidth)
{
    // The expected column is (cols - 4) / 2 + 1 in whole numbers: 10 columns give 4, and 11 also
    // give 4, so an odd width leaves the spare column on the right.
    const std::pair<int, int> cases[] = {{4, 1}, {5, 1}, {6, 2}, {7, 2}, {10, 4}, {11, 4}, {20, 9}};
    for (const auto& [cols, column] : cases) {
        GlassTest t(Variant::Tetris, cols, 24);
        t.Glass().NewGame();
        EXPECT_EQ(t.Glass().FigureX(), column) << cols << " columns";
        EXPECT_EQ(t.Glass().FigureY(), 1);
    }
}

TEST(GlassRules, FigureMovesLeftUntilItsBlockReachesTheWall)
{
    GlassTest t;
    // With x = 4 the line stands in column 6, which leaves five steps to column 1.
    t.Restore({.rows = EmptyRows(6), .figure = kVerticalLine, .x = 4, .y = 1});
    int moves = 0;
    while (t.Glass().MoveFigureLeft())
        ++moves;
    EXPECT_EQ(moves, 5);
    EXPECT_EQ(t.Glass().FigureX(), -1);  // its empty matrix columns hang over the wall
    EXPECT_FALSE(t.Glass().MoveFigureLeft());
    // Slots count from 1 here: matrix column 3 at x = -1 is glass column -1 + 3 - 1 = 1.
    EXPECT_EQ(t.Glass().Figure()->Slot(1, 3)->Col(), 1);
}

// The turn back follows the turn's own rule: where the figure stands or not
// at all.
TEST(GlassRules, TurnThatWouldHitAWallOrABlockIsRefused)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x;
        bool back;
        bool turns;
    };
    std::vector<std::string> blocked = EmptyRows(6);
    blocked[1][5] = '1';  // row 2, column 6: where the turned line would lie
    std::vector<std::string> blockedBack = EmptyRows(6);
    blockedBack[2][5] = '1';  // row 3, column 6: where the line turned back would lie
    // At x = 8 the line stands in column 10 and would need columns 8 to 11 when lying; at x = -1
    // it would need columns -1 to 2. At x = 3 it needs columns 3 to 6, in row 2 after a turn and
    // in row 3 after a turn back, which is why the two blocked boards differ.
    const Case cases[] = {
        {"against the right wall", EmptyRows(6), 8, false, false},
        {"against the left wall", EmptyRows(6), -1, false, false},
        {"onto a block", blocked, 3, false, false},
        {"free", EmptyRows(6), 3, false, true},
        {"back against the right wall", EmptyRows(6), 8, true, false},
        {"back against the left wall", EmptyRows(6), -1, true, false},
        {"back onto a block", blockedBack, 3, true, false},
        {"back beside a block only the turn meets", blocked, 3, true, true},
        {"back, free", EmptyRows(6), 3, true, true},
    };
    for (const Case& c : cases) {
        GlassTest t;
        t.Restore({.rows = c.rows, .figure = kVerticalLine, .x = c.x, .y = 1});
        // Whatever restoring the board recorded must not count as the sound of the turn.
        t.effects.log.clear();
        if (c.back)
            t.Glass().RotateFigureBack();
        else
            t.Glass().RotateFigure();
        const std::string turned = c.back ? "..../..../XXXX/...." : "..../XXXX/..../....";
        const Shape expected = ShapeFromText(c.turns ? turned : kVerticalLine);
        EXPECT_EQ(t.Glass().Figure()->Mask(), expected) << c.name;
        EXPECT_EQ(t.Glass().FigureX(), c.x) << c.name;
        // A refused turn is silent, so the sound count tells it from one that succeeded.
        EXPECT_EQ(t.effects.Sounds().size(), c.turns ? 1u : 0u) << c.name;
    }
}

TEST(GlassRules, HardDropLandsTheFigureAndTheNextOneEnters)
{
    GlassTest t;
    t.Restore({.rows = EmptyRows(6), .figure = kSquare, .picture = 3, .x = 0, .y = 1});
    t.effects.log.clear();
    t.Glass().DropFigure();
    EXPECT_EQ(t.Well(), (std::vector<std::string>{"..........", "..........", "..........",
                                                  "..........", "33........", "33........"}));
    EXPECT_EQ(t.effects.Sounds(), std::vector<std::string>{"sound:Drop"});
    // The fall is halted and resumed once around the landing, in this order.
    EXPECT_EQ(t.effects.Only({"halt", "resume"}), (std::vector<std::string>{"halt", "resume"}));
    EXPECT_EQ(t.Glass().FigureX(), 4);
    EXPECT_EQ(t.Glass().FigureY(), 1);
    // The restored figure is not counted, so 1 stands for the next figure, which entered after the
    // landing.
    EXPECT_EQ(t.Glass().FiguresEntered(), 1u);
    EXPECT_EQ(t.Glass().Scores().GameScore(), 0u);  // the distance dropped scores nothing

    // A second drop before the 10 ms re-arm is ignored.
    EXPECT_FALSE(t.Glass().DropReady());
    EXPECT_TRUE(t.Glass().DropTimer().Enabled());
    t.Glass().DropFigure();
    EXPECT_EQ(t.Glass().FigureY(), 1);
    t.RearmDrop();
    EXPECT_FALSE(t.Glass().DropTimer().Enabled());
    t.Glass().DropFigure();
    // This count also covers the drop made too early: a next figure enters at y = 1 too, so the
    // row alone would not show that a figure had landed. Had that drop been obeyed, the count
    // would be 3.
    EXPECT_EQ(t.Glass().FiguresEntered(), 2u);
}

TEST(GlassRules, FallTickMovesOneRowAndLandsAtTheFirstTickThatCannot)
{
    GlassTest t;
    t.Restore({.rows = EmptyRows(4), .figure = kSquare, .x = 0, .y = 1});
    EXPECT_TRUE(t.Tick());
    EXPECT_EQ(t.Glass().FigureY(), 2);
    EXPECT_EQ(t.Glass().FiguresEntered(), 0u);
    // The first tick took the square from rows 2 and 3 to rows 3 and 4, and reaching the floor did
    // not land it yet. That leaves the player one more fall interval to move it.
    t.Tick();  // rows 3 and 4 are the floor: it lands now
    EXPECT_EQ(t.Glass().FiguresEntered(), 1u);
    EXPECT_EQ(t.Well()[3], "00........");
}

TEST(GlassRules, LandingThatLeavesABlockInTheTopRowEndsTheGame)
{
    std::vector<std::string> rows = EmptyRows(4);
    rows[2][8] = '1';
    rows[3][8] = '1';
    GlassTest t;
    // The square stands in columns 8 and 9, rows 1 and 2, and the block in row 3, column 9 stops
    // it at once. It therefore leaves blocks in row 1.
    t.Restore({.rows = rows, .figure = kSquare, .x = 7, .y = 0});
    t.Tick();
    EXPECT_FALSE(t.Glass().Playing());  // although the next square would still fit
    EXPECT_EQ(t.Glass().FiguresEntered(), 0u);
    EXPECT_EQ(t.effects.Only({"best:"}).size(), 1u);
}

TEST(GlassRules, FullTopRowThatIsRemovedDoesNotEndTheGame)
{
    GlassTest t;
    // The three blocks stand in column 10, rows 1 to 3, and complete every row of the glass
    // without falling. Full rows must go before the top row is examined, or this landing would end
    // the game.
    t.Restore({.rows = {"111111111.", "111111111.", "111111111."},
               .figure = "..X./..X./..X./....",
               .next = "..../XXXX/..../....",
               .x = 8,
               .y = 1});
    t.Glass().DropFigure();
    EXPECT_TRUE(t.Glass().Playing());
    EXPECT_EQ(t.Well(), EmptyRows(3));
    EXPECT_EQ(t.Glass().FiguresEntered(), 1u);
}

TEST(GlassRules, NextFigureThatDoesNotFitIsNotBuiltAndTheGameEnds)
{
    std::vector<std::string> rows = EmptyRows(6);
    // These blocks lie in row 3, columns 5 and 6, in the way of the figure that enters at x = 4, y
    // = 1. The falling square at x = 6 passes them in columns 7 and 8.
    rows[2] = "....11....";
    GlassTest t;
    t.Restore({.rows = rows, .figure = kSquare, .x = 6, .y = 3});
    t.Glass().DropFigure();
    EXPECT_FALSE(t.Glass().Playing());
    // With no figure in play the pointer is null, so code that runs after a drop must check it
    // before use.
    EXPECT_EQ(t.Glass().Figure(), nullptr);
    EXPECT_EQ(t.Glass().FiguresEntered(), 0u);
}

TEST(GlassRules, FillerShotFillsTheLowestEmptyCellThroughTheBlocksAbove)
{
    GlassTest t(Variant::AdvancedTetris);
    t.Restore({.rows = {"..........", "..........", "..........", "....1.....", "....1.....", "1111.11111"},
               .figure = kFiller,
               .x = 3,
               .y = 1,
               .variant = Variant::AdvancedTetris,
               .special = true});
    t.effects.log.clear();
    t.Glass().DropFigure();
    // The shot completed the bottom row: removed and scored, but the level
    // comes no closer.
    EXPECT_EQ(t.Well(), (std::vector<std::string>{"..........", "..........", "..........",
                                                  "..........", "....1.....", "....1....."}));
    EXPECT_EQ(t.effects.Sounds(), (std::vector<std::string>{"sound:Shot", "sound:Removal"}));
    // One row at distance 0 from the bottom scores 100 at level 1, and the shot itself adds
    // nothing.
    EXPECT_EQ(t.Glass().Scores().GameScore(), 100u);
    EXPECT_EQ(t.Glass().Scores().ToGo(), 30);
    EXPECT_EQ(t.Glass().FigureY(), 1);  // the filler stays where it is

    // Rows 5 and 6 of the column hold blocks now: the next shot fills row
    // 4, just below the filler, and a third finds no empty cell.
    t.RearmDrop();
    t.Glass().DropFigure();
    EXPECT_EQ(t.Glass().Cell(4, 5), 1);
    t.RearmDrop();
    t.effects.log.clear();
    t.Glass().DropFigure();
    EXPECT_TRUE(t.effects.Sounds().empty());
    // Row 3 is where the filler itself stands; its own block does not belong to the well.
    EXPECT_EQ(t.Glass().Cell(3, 5), 0);
}

TEST(GlassRules, EraserRemovesOnlyTheTopmostBlockBelowItAndScoresLevelPlusFour)
{
    GlassTest t(Variant::AdvancedPentix);
    t.Restore({.rows = {"..........", "..........", "..........", "....1.....", "....2.....", "....3..1.."},
               .figure = kEraser,
               .x = 3,
               .y = 1,
               .variant = Variant::AdvancedPentix,
               .special = true,
               .level = 3,
               .score = 100});
    t.effects.log.clear();
    t.Glass().DropFigure();
    EXPECT_EQ(t.Well()[3], "..........");
    EXPECT_EQ(t.Well()[4], "....2.....");  // nothing below moves
    // Level 3 plus 4 makes 7 points for a shot: 100 becomes 107, and 114 after the second.
    EXPECT_EQ(t.Glass().Scores().GameScore(), 107u);
    EXPECT_EQ(t.effects.Sounds(), std::vector<std::string>{"sound:Shot"});
    t.RearmDrop();
    t.Glass().DropFigure();
    EXPECT_EQ(t.Well()[4], "..........");
    EXPECT_EQ(t.Well()[5], "....3..1..");
    EXPECT_EQ(t.Glass().Scores().GameScore(), 114u);

    // A column without blocks below: nothing happens, nothing is scored.
    t.Glass().MoveFigureRight();
    t.RearmDrop();
    t.effects.log.clear();
    t.Glass().DropFigure();
    EXPECT_EQ(t.Glass().Scores().GameScore(), 114u);
    EXPECT_TRUE(t.effects.Sounds().empty());
}

TEST(GlassRules, SpecialFigureNeitherTurnsNorLeavesBlocksAndShowsTheIndicator)
{
    GlassTest t(Variant::AdvancedTetris);
    // Cleared before the restore, unlike in the other tests, because the restore itself switches
    // the indicator on.
    t.effects.log.clear();
    t.Restore({.rows = EmptyRows(6),
               .figure = kEraser,
               .x = 3,
               .y = 3,
               .variant = Variant::AdvancedTetris,
               .special = true});
    EXPECT_EQ(t.effects.Only({"smile"}), std::vector<std::string>{"smile:on"});
    t.Glass().RotateFigure();
    EXPECT_EQ(t.Glass().Figure()->Mask(), ShapeFromText(kEraser));
    // The eraser's two blocks go from rows 4 and 5 to rows 5 and 6; the second tick cannot move
    // them and lands the figure.
    t.Tick();
    t.Tick();  // lands on the floor and leaves nothing
    EXPECT_EQ(t.Well(), EmptyRows(6));
    EXPECT_EQ(t.Glass().FiguresEntered(), 1u);
    EXPECT_FALSE(t.Glass().CurrentSpecial());
    EXPECT_EQ(t.effects.Only({"smile"}), (std::vector<std::string>{"smile:on", "smile:off"}));
}

TEST(GlassRules, BlocksStandOnCellPositionsAfterLandingAndCollapse)
{
    // Every block that lands or falls names the cell it stands in.
    GlassTest t(Variant::Tetris, 13, 6);
    // The square fills columns 12 and 13 of rows 5 and 6. Row 6 is then full and goes, while row 5
    // still lacks column 11 and falls with 12 blocks; the lone block makes 13.
    t.Restore({.rows = {".............", ".............", "2............", ".............",
                        "1111111111...", "11111111111.."},
               .figure = "..../.XX./.XX./....",
               .x = 11,
               .y = 1});
    t.Glass().DropFigure();
    int blocks = 0;
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 13; ++c)
            if (const auto& b = t.Glass().Block(r, c)) {
                ++blocks;
                // Each block keeps a position of its own beside its place in the grid. Well()
                // reads by grid place and would not notice a position left behind by a collapse,
                // so both are compared here.
                EXPECT_EQ(b->Col(), c) << r << "," << c;
                EXPECT_EQ(b->Row(), r) << r << "," << c;
            }
    // Row 5 with the square's top half fell into row 6, the lone block
    // from row 3 into row 4.
    EXPECT_EQ(blocks, 13);
    EXPECT_EQ(t.Well()[5], "1111111111.00");
    EXPECT_EQ(t.Well()[3], "2............");
}
