/*
 * Checks what the removal of full rows brings: points, progress to the next level, fall speed,
 * sounds, and how the rows above come down. Most tests drop a line into column 10 of the same
 * prepared board and vary the level or the rows still to go. A removed row scores 5 x (level - 1 +
 * its distance from the bottom row) + 100, and each further row of the same removal adds 100.
 */
#include "GlassTestSupport.h"

#include <gtest/gtest.h>

using namespace brikkon;
using namespace brikkon::test;

namespace {

const std::string kVerticalLine = "..X./..X./..X./..X.";  // column 3

// Four bottom rows that a line dropped into column 10 completes.
Board FourRowsForTheLine()
{
    return {.rows = {"..........", "2.........", "111111111.", "111111111.", "111111111.", "111111111."},
            .figure = kVerticalLine,
            .x = 8,
            .y = 1};
}

}  // namespace

TEST(GlassScoring, RemovingFourBottomRowsAtLevelOneScores730WithThePreviewAnd750Without)
{
    for (const auto& [preview, score] : {std::pair{true, 730u}, std::pair{false, 750u}}) {
        GameSettings settings;
        settings.ShowNextFigure = preview;
        GlassTest t(Variant::Tetris, 10, 24, settings);
        t.Restore(FourRowsForTheLine());
        t.Glass().DropFigure();
        // The distances are 3, 2, 1 and 0, so 5 x 6 + 4 x 100 + 3 x 100 = 730. Playing without the
        // preview adds 20, which is 5 for each row.
        EXPECT_EQ(t.Glass().Scores().GameScore(), score) << "preview " << preview;
        EXPECT_EQ(t.Glass().Scores().ToGo(), 26);
        EXPECT_EQ(t.Well()[5], "2.........");  // the block above fell by four rows
        EXPECT_EQ(t.effects.Sounds(), (std::vector<std::string>{"sound:Drop", "sound:Removal"}));
        EXPECT_EQ(t.effects.Only({"rows:"}), std::vector<std::string>{"rows:4"});
    }
}

TEST(GlassScoring, RowsSeparatedByAPartialRowAreBothRemovedAndTheRowsAboveFallApart)
{
    GlassTest t;
    // The line fills column 10 of rows 3 to 6, but row 5 still has a gap in column 8. A row falls
    // by the number of removed rows below it: row 5 by one, row 3 by two.
    t.Restore({.rows = {"..........", "..........", "3.........", "111111111.", "1111111.1.", "111111111."},
               .figure = kVerticalLine,
               .x = 8,
               .y = 1});
    t.Glass().DropFigure();
    EXPECT_EQ(t.Well(), (std::vector<std::string>{"..........", "..........", "..........",
                                                  "..........", "3........0", "1111111.10"}));
    // Rows 4 and 6 of 6: 5 x (0 + 2) + 100 and 5 x 0 + 100, plus 100.
    EXPECT_EQ(t.Glass().Scores().GameScore(), 310u);
    EXPECT_EQ(t.Glass().Scores().ToGo(), 28);
    // One removal of two rows, though they were not side by side.
    EXPECT_EQ(t.effects.Only({"rows:"}), std::vector<std::string>{"rows:2"});
}

TEST(GlassScoring, LevelRisesAtTheFirstOfFourRowsAndTheOthersCountAgainstTheNewTarget)
{
    Board board = FourRowsForTheLine();
    board.toGo = 1;
    GlassTest t;
    t.Restore(board);
    t.effects.log.clear();
    t.Glass().DropFigure();
    const TScoresWindow& scores = t.Glass().Scores();
    EXPECT_EQ(scores.GameLevel(), 2);
    // The first row uses up the old target, and the other three count against the new one of 36.
    EXPECT_EQ(scores.ToGo(), 36 - 3);
    // Every row already scores at level 2: 5 x (1 + distance) + 100 each,
    // plus 3 x 100.
    EXPECT_EQ(scores.GameScore(), 5u * (4 + 3 + 2 + 1) + 700u);
    EXPECT_EQ(t.Glass().FallTimer().Interval(), 602u);
    // The level sound replaces the removal sound of this removal.
    EXPECT_EQ(t.effects.Only({"sound:", "track", "banner"}),
              (std::vector<std::string>{"sound:Drop", "track", "sound:LevelUp", "banner:2"}));
    // The removal sound is held back for this one removal and must be switched on again
    // afterwards.
    EXPECT_TRUE(t.Glass().RemovalSound());
}

TEST(GlassScoring, RemovalAfterALevelUpSoundsAgain)
{
    Board board = FourRowsForTheLine();
    board.rows[1] = "11111111..";  // falls to the bottom, waiting for the square
    board.toGo = 1;
    GlassTest t;
    t.Restore(board);
    t.Glass().DropFigure();
    t.RearmDrop();
    // Runs until the wall refuses the move, which puts the square over the gap in columns 9 and
    // 10.
    while (t.Glass().MoveFigureRight()) {
    }
    t.effects.log.clear();
    t.Glass().DropFigure();
    EXPECT_EQ(t.effects.Sounds(), (std::vector<std::string>{"sound:Drop", "sound:Removal"}));
    // The first drop left 33 to go, and this single row takes one more.
    EXPECT_EQ(t.Glass().Scores().ToGo(), 32);
}

TEST(GlassScoring, LevelStopsAt255InsteadOfWrapping)
{
    Board board = FourRowsForTheLine();
    board.level = 255;
    board.toGo = 1;
    GlassTest t;
    t.Restore(board);
    t.Glass().DropFigure();
    EXPECT_EQ(t.Glass().Scores().GameLevel(), 255);
    EXPECT_EQ(t.Glass().FallTimer().Interval(), 1u);
    // The level stays at 255, so all four rows count 254 levels, plus the distances 3 + 2 + 1 + 0
    // = 6.
    EXPECT_EQ(t.Glass().Scores().GameScore(), 5u * (254 * 4 + 6) + 700u);
}
