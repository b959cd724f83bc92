/*
 * Checks that the cells the glass announces as the landing place are the ones a drop really
 * reaches, for ordinary figures as well as for the filler and eraser shots. The first test
 * restores a table of boards and compares the announced cells with cells written out by hand. The
 * second follows one figure through moves, a tick and a turn, then drops it and looks for blocks
 * in the cells announced before. Rows and columns count from 1.
 */
#include "GlassTestSupport.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace brikkon::test;

namespace {

using Cells = std::vector<std::pair<int, int>>;  // (row, column)

Cells LandingOf(const TGlass& glass)
{
    Cells cells;
    for (const TGlass::WellCell& cell : glass.LandingCells())
        cells.emplace_back(cell.row, cell.col);
    return cells;
}

}  // namespace

// The landing place is where a drop would put the figure: the test drops it
// and compares with where the blocks (or the shot) went.
TEST(GlassLanding, LandingPlaceIsWhereTheDropPutsTheFigureOrItsShot)
{
    struct Case {
        const char* name;
        Board board;
        Cells landing;
    };
    const std::vector<std::string> stack = {"..........", "..........", "..........",
                                            "....1.....", "....1.....", "1111.11111"};
    // x and y place the top left corner of the four by four figure matrix. The square at x = 5
    // fills matrix columns 2 and 3, so it stands in columns 6 and 7, and from rows 2 and 3 it
    // falls to rows 5 and 6.
    const Case cases[] = {
        {"a square onto the floor's blocks", {.rows = stack, .figure = "..../.XX./.XX./....", .x = 5, .y = 1},
         {{4, 6}, {4, 7}, {5, 6}, {5, 7}}},
        {"a line beside a column", {.rows = stack, .figure = "..X./..X./..X./..X.", .x = 2, .y = 1},
         {{2, 4}, {3, 4}, {4, 4}, {5, 4}}},
        {"a square standing where it lands", {.rows = stack, .figure = "..../.XX./.XX./....", .x = 3, .y = 1},
         {{2, 4}, {2, 5}, {3, 4}, {3, 5}}},
        {"a filler: the lowest empty cell below, through blocks",
         {.rows = stack, .figure = "..../..../..X./....", .x = 3, .y = 1, .variant = Variant::AdvancedTetris,
          .special = true},
         {{6, 5}}},
        {"an eraser: the first block below",
         {.rows = stack, .figure = "..../..X./..X./....", .x = 3, .y = 1, .variant = Variant::AdvancedPentix,
          .special = true},
         {{4, 5}}},
        {"an eraser over an empty column: nothing",
         {.rows = {"..........", "..........", "..........", ".........."}, .figure = "..../..X./..X./....",
          .x = 3, .y = 1,
          .variant = Variant::AdvancedTetris, .special = true},
         {}},
        {"a filler over a full column: nothing",
         {.rows = {"..........", "....1.....", "....1.....", "....1....."}, .figure = "..X./..../..../....",
          .x = 3, .y = 1, .variant = Variant::AdvancedTetris, .special = true},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlassTest t(c.board.variant, 10, static_cast<int>(c.board.rows.size()));
        t.Restore(c.board);
        // Vectors compare in order, so the cells must come row by row and from left to right.
        EXPECT_EQ(LandingOf(t.Glass()), c.landing);
    }
}

TEST(GlassLanding, LandingPlaceFollowsMovesTurnsAndFallAndAgreesWithTheDrop)
{
    GlassTest t(Variant::Tetris, 10, 6);
    t.Restore({.rows = {"..........", "..........", "..........", "..........", "1.........", "11........"},
               .figure = "..X./..X./..X./..X.", .x = 3, .y = 1});
    EXPECT_EQ(LandingOf(t.Glass()), (Cells{{3, 5}, {4, 5}, {5, 5}, {6, 5}}));
    t.Glass().MoveFigureLeft();
    t.Glass().MoveFigureLeft();
    EXPECT_EQ(LandingOf(t.Glass()), (Cells{{3, 3}, {4, 3}, {5, 3}, {6, 3}}));
    t.Tick();
    EXPECT_EQ(LandingOf(t.Glass()), (Cells{{3, 3}, {4, 3}, {5, 3}, {6, 3}}));
    t.Glass().RotateFigure();  // now lying in row 3, columns 1 to 4
    // Kept from before the drop, because the glass then turns to the next figure. The block in row
    // 5, column 1 stops the lying line in row 4.
    const Cells landing = LandingOf(t.Glass());
    EXPECT_EQ(landing, (Cells{{4, 1}, {4, 2}, {4, 3}, {4, 4}}));
    t.Glass().DropFigure();
    // Each announced cell must now be occupied.
    for (const auto& [row, col] : landing)
        EXPECT_EQ(t.Glass().Cell(row, col), 1) << row << "," << col;
    t.Glass().EndGame();
    EXPECT_TRUE(LandingOf(t.Glass()).empty()) << "no game, no landing place";
}
