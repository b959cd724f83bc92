/*
 * Checks the life of a game from start to end: its counters, halting, the preview, special figures
 * and the consistency of the well. Tests with a fixed situation use GlassTest, whose effects
 * object logs what the game asks of its surroundings, so the order of calls can be compared. Tests
 * over many figures use HeadlessGame with constant seeds and let AutoPlayer or random letters
 * play. A game may end during those long runs, so their loops check Playing.
 */
#include "GlassTestSupport.h"

#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brikkon;
using namespace brikkon::test;

namespace {

// Picks the logged effects that belong to starting, halting and ending a game. A name also matches
// entries with details, so "best" finds "best:1234:2".
const std::vector<std::string> kLifeEffects = {"capture", "release", "menus", "clearpause", "halt",
                                               "resume", "smile", "values", "sound:GameOver", "best",
                                               "gameover", "confirm"};

}  // namespace

TEST(GlassGame, NewGameStartsRunningWithTheCountersOfTheStartLevel)
{
    struct Case {
        Variant variant;
        int startLevel;
        unsigned interval;
        int toGo;
    };
    // Tetris and ColorTetris share the interval of 35 at level 10, but their counters differ: 84
    // against 198.
    const Case cases[] = {{Variant::Tetris, 1, 860, 30}, {Variant::Tetris, 10, 35, 84},
                          {Variant::ColorTetris, 10, 35, 198}, {Variant::KidsPentix, 3, 421, 42}};
    for (const Case& c : cases) {
        GameSettings settings;
        settings.StartLevel = c.startLevel;
        GlassTest t(c.variant, 10, 24, settings);
        t.Glass().NewGame();
        EXPECT_TRUE(t.Glass().Playing());
        EXPECT_TRUE(t.Glass().PieceActive());
        EXPECT_TRUE(t.Glass().FallTimer().Enabled());
        EXPECT_EQ(t.Glass().FallTimer().Interval(), c.interval);
        EXPECT_EQ(t.Glass().Scores().GameLevel(), c.startLevel);
        EXPECT_EQ(t.Glass().Scores().ToGo(), c.toGo);
        EXPECT_EQ(t.Glass().Scores().GameScore(), 0u);
        // The first figure has already entered when NewGame returns.
        EXPECT_EQ(t.Glass().FiguresEntered(), 1u);
        // The whole list is compared, so a missing, extra or misplaced effect fails the test.
        EXPECT_EQ(t.effects.Only(kLifeEffects),
                  (std::vector<std::string>{"capture", "menus:running", "values:shown", "smile:off", "resume"}));
    }
}

TEST(GlassGame, VariantSetsTheCounterCaption)
{
    GlassTest t(Variant::ColorTetris);
    t.Glass().SetVariant(Variant::Tetris);
    // The log is not cleared here: the first caption comes from setting up the colour game, the
    // second from the change of variant.
    EXPECT_EQ(t.effects.Only({"caption"}), (std::vector<std::string>{"caption:Blocks", "caption:Lines"}));
}

TEST(GlassGame, GarbageRowsFollowTheDifficulty)
{
    struct Case {
        Variant variant;
        int rows;
        int difficulty;
        int garbageRows;
    };
    // The Tetris counts fit (rows - 1) * (difficulty - 1) / 3, rounded down: 23 * 2 / 3 gives 15,
    // and 1 * 2 / 3 gives 0. The colour variant gets no garbage at all.
    const Case cases[] = {{Variant::Tetris, 24, 1, 0},      {Variant::Tetris, 24, 2, 7}, {Variant::Tetris, 24, 3, 15},
                          {Variant::ColorTetris, 24, 3, 0}, {Variant::Tetris, 2, 3, 0},  {Variant::Tetris, 3, 3, 1}};
    for (const Case& c : cases) {
        GlassTest t(c.variant, 10, c.rows);
        t.Glass().ResetWell(c.difficulty);
        const std::vector<std::string> well = t.Well();
        for (int r = 1; r <= c.rows; ++r) {
            const std::string& row = well[static_cast<size_t>(r - 1)];
            const auto blocks = std::count_if(row.begin(), row.end(), [](char ch) { return ch != '.'; });
            // Garbage lies at the bottom: with 7 rows of 24 it fills rows 18 to 24, and everything
            // above must be empty.
            const bool garbage = r > c.rows - c.garbageRows;
            EXPECT_EQ(blocks > 0, garbage) << "rows " << c.rows << " difficulty " << c.difficulty << " row " << r;
            // At difficulty 3 a row holds at most 8 of 10 blocks, at difficulty 2 at most 9.
            EXPECT_LE(blocks, 10 - c.difficulty + 1) << "row " << r;  // never full
        }
    }
}

TEST(GlassGame, RefusedStopQuestionLeavesTheGameRunning)
{
    GlassTest t;
    EXPECT_FALSE(t.Glass().RequestStop());  // no game: nothing is asked
    EXPECT_TRUE(t.effects.Only({"confirm"}).empty());
    t.Glass().NewGame();
    t.effects.log.clear();
    EXPECT_FALSE(t.Glass().RequestStop());
    // The complete log is compared, so a refused question must have no other effect, not even a
    // short halt.
    EXPECT_EQ(t.effects.log, std::vector<std::string>{"confirm"});
    EXPECT_TRUE(t.Glass().Playing());
}

// Runs once with the score entered among the best and once without. The order matters: the fall is
// halted and the figure released before the score is offered.
TEST(GlassGame, StoppedGameEndsInOrderAndOffersItsScore)
{
    for (const bool entered : {false, true}) {
        GlassTest t(Variant::Pentix);
        t.Restore({.rows = std::vector<std::string>(6, ".........."), .figure = "..../.XX./.XX./....",
                   .x = 3, .y = 1, .variant = Variant::Pentix, .level = 4, .toGo = 5, .score = 1234});
        t.effects.confirmAnswer = true;
        t.effects.enteredBestScores = entered;
        t.effects.log.clear();
        EXPECT_TRUE(t.Glass().RequestStop());
        std::vector<std::string> expected = {"confirm", "clearpause", "halt", "smile:off", "release",
                                             "menus:stopped", "values:shown", "sound:GameOver", "best:1234:2",
                                             "gameover"};
        // When the score was entered, the separate game over message is left out.
        if (entered)
            expected.erase(std::find(expected.begin(), expected.end(), "gameover"));
        EXPECT_EQ(t.effects.Only(kLifeEffects), expected);
        EXPECT_FALSE(t.Glass().Playing());
        EXPECT_FALSE(t.Glass().PieceActive());
        EXPECT_FALSE(t.Glass().FallTimer().Enabled());
        EXPECT_EQ(t.Glass().Figure(), nullptr);
        EXPECT_EQ(t.Glass().NextWindow().Preview(), nullptr);
        // The final counters stay readable until the next game.
        EXPECT_EQ(t.Glass().Scores().GameScore(), 1234u);
        EXPECT_EQ(t.Glass().Scores().GameLevel(), 4);
        EXPECT_EQ(t.Glass().Scores().ToGo(), 5);
        // Ending a game that is already over must not offer the score again, so "best" still
        // appears just once in the log.
        t.Glass().EndGame();  // a second end offers nothing twice
        EXPECT_EQ(t.effects.Only({"best"}).size(), 1u);
    }
}

TEST(GlassGame, GameWhoseFirstFigureDoesNotFitEndsAtOnce)
{
    // Two rows: the square needs rows 2 and 3.
    GlassTest t(Variant::Tetris, 4, 2);
    t.Glass().NewGame();
    EXPECT_FALSE(t.Glass().Playing());
    // The game goes through its normal end, including the offer of the score, although no figure
    // was counted as entered.
    EXPECT_EQ(t.effects.Only({"best"}).size(), 1u);
    EXPECT_EQ(t.Glass().FiguresEntered(), 0u);
}

TEST(GlassGame, HaltedGameIgnoresTicksAndResumesWithAFullInterval)
{
    GlassTest t;
    t.Glass().NewGame();
    t.Glass().SetHalted(true);
    EXPECT_FALSE(t.Glass().PieceActive());
    // A tick that arrives while the game is halted must report that nothing moved.
    EXPECT_FALSE(t.Tick());
    t.Glass().SetHalted(false);
    EXPECT_TRUE(t.Glass().PieceActive());
    EXPECT_TRUE(t.Tick());
    // Row 2 shows that only the tick after the resume moved the figure.
    EXPECT_EQ(t.Glass().FigureY(), 2);

    // Outside a game a resume keeps everything still.
    GlassTest idle;
    // Resuming must not start the timer when no game is on.
    idle.Glass().SetHalted(false);
    EXPECT_FALSE(idle.Glass().PieceActive());
    EXPECT_FALSE(idle.Glass().FallTimer().Enabled());
}

TEST(GlassGame, PreviewFollowsTheSettingAndTheNextFigure)
{
    GlassTest t;
    t.Glass().NewGame();
    ASSERT_NE(t.Glass().NextWindow().Preview(), nullptr);
    EXPECT_EQ(t.Glass().NextWindow().Preview()->Mask(), t.Glass().NextShape());
    // Hiding the preview takes effect at once, not with the next figure.
    t.Glass().SetShowNextFigure(false);
    EXPECT_EQ(t.Glass().NextWindow().Preview(), nullptr);
    t.Glass().DropFigure();  // the next figure enters without a preview
    EXPECT_EQ(t.Glass().NextWindow().Preview(), nullptr);
    GameSettings settings = t.Glass().Settings();
    settings.ShowNextFigure = true;
    // The preview comes back through the settings as well, and shows the figure that is waiting
    // now, not the one that was hidden earlier.
    t.Glass().SetSettings(settings);
    ASSERT_NE(t.Glass().NextWindow().Preview(), nullptr);
    EXPECT_EQ(t.Glass().NextWindow().Preview()->PictureNumber(), t.Glass().NextImage());
}

TEST(GlassGame, ColorPreviewShowsTheColoursInWellOrder)
{
    GlassTest t(Variant::ColorTetris);
    t.Glass().NewGame();
    const TFigure* preview = t.Glass().NextWindow().Preview();
    ASSERT_NE(preview, nullptr);
    const int number = t.Glass().NextImage();
    // The last digit is the top block in slot row 2 and the first digit the bottom block in row 4.
    // For 132 these are 2 and 1.
    EXPECT_EQ(preview->Slot(2, 3)->Tag(), number % 10);
    EXPECT_EQ(preview->Slot(4, 3)->Tag(), number / 100);
}

TEST(GlassGame, RedrawingTheNextFigureKeepsTheCurrentSpecialMark)
{
    GlassTest t(Variant::AdvancedTetris);
    t.Restore({.rows = std::vector<std::string>(6, ".........."), .figure = "..../..X./..X./....",
               .x = 3, .y = 1, .variant = Variant::AdvancedTetris, .special = true});
    // The draw is random, so it is repeated 200 times. While the current figure is special, none
    // of the redrawn next figures may be.
    for (int i = 0; i < 200; ++i) {
        t.Glass().PrepareNextFigure();
        ASSERT_TRUE(t.Glass().CurrentSpecial());
        ASSERT_FALSE(t.Glass().NextSpecial());
    }
}

TEST(GlassGame, SpecialFiguresNeverFollowEachOtherInAdvancedGames)
{
    for (Variant variant : {Variant::AdvancedTetris, Variant::AdvancedPentix}) {
        GameSettings settings;
        HeadlessGame game(settings, variant, 10, 24, [] { return 11ull; });
        game.Glass().NewGame();
        int specials = 0;
        // Kept across restarts, so the first figure of a new game is also checked against the last
        // one of the game before.
        bool previous = false;
        for (int i = 0; i < 1500; ++i) {
            if (!game.Glass().Playing())
                game.Glass().NewGame();
            const bool special = game.Glass().CurrentSpecial();
            ASSERT_FALSE(previous && special) << "variant " << VariantNumber(variant) << " figure " << i;
            // A bool adds 0 or 1.
            specials += special;
            previous = special;
            AutoPlayer::PlaceFigure(game);
        }
        // Without a fair number of special figures the check above would pass without proving
        // anything.
        EXPECT_GT(specials, 10) << "variant " << VariantNumber(variant);
    }
}

TEST(GlassGame, OrdinaryVariantsNeverMarkANextFigureSpecialEvenAfterAnAdvancedGame)
{
    GameSettings settings;
    // One game object serves all variants, and the advanced one comes first, so a special mark
    // left over from it would show up in the others.
    HeadlessGame game(settings, Variant::AdvancedTetris, 10, 24, [] { return 3ull; });
    for (Variant variant : {Variant::AdvancedTetris, Variant::Tetris, Variant::Pentix, Variant::ColorTetris,
                            Variant::KidsTetris, Variant::KidsPentix}) {
        game.Glass().SetVariant(variant);
        game.Glass().NewGame();
        for (int i = 0; i < 300 && game.Glass().Playing(); ++i) {
            if (variant != Variant::AdvancedTetris) {
                ASSERT_FALSE(game.Glass().NextSpecial() || game.Glass().CurrentSpecial())
                    << "variant " << VariantNumber(variant);
            }
            AutoPlayer::PlaceFigure(game);
        }
        // Ends a game that outlasted the 300 figures, so the next variant is set between games.
        if (game.Glass().Playing())
            game.Glass().EndGame();
    }
}

TEST(GlassGame, RandomInputsKeepTheWellConsistent)
{
    // Every variant and a spread of well sizes, driven by random letters:
    // blocks and cells agree, blocks stand on their cells' pixels, and the
    // figure in play always fits where it is.
    const std::pair<int, int> sizes[] = {{4, 1}, {4, 3}, {5, 7}, {10, 24}, {13, 20}, {20, 48}};
    // A fixed seed gives the same letters on each run, so a failure can be repeated.
    Random letters(123);
    for (int variant = 0; variant <= 6; ++variant) {
        for (const auto& [cols, rows] : sizes) {
            GameSettings settings;
            // Difficulty 3 starts the ordinary variants with garbage rows, so there are blocks to
            // collide with from the first figure on.
            settings.Difficulty = 3;
            // Variant 6 plays with the "Misc" set, which brings picture numbers above 5 into the
            // run.
            settings.BlockSet = variant == 6 ? 7 : 0;
            HeadlessGame game(settings, VariantFromNumber(variant), cols, rows, [variant] { return 40ull + variant; });
            TGlass& glass = game.Glass();
            glass.NewGame();
            for (int step = 0; step < 1500; ++step) {
                // In the smallest wells a new game can end at once, so some letters also arrive
                // while no game is on.
                if (!glass.Playing())
                    glass.NewGame();
                // T fills three of the eight places and so comes up more often than any other
                // letter. The index must stay below 8, the length of the text.
                game.Apply("LRDUSTTT"[letters.Next(8)]);
                for (int r = 1; r <= rows; ++r)
                    for (int c = 1; c <= cols; ++c) {
                        const auto& block = glass.Block(r, c);
                        // The cell map and the blocks are separate views of the well and must
                        // agree after every single letter.
                        ASSERT_EQ(glass.Cell(r, c) == 1, block.has_value()) << variant << " " << r << "," << c;
                        if (block) {
                            // A block carries its own row and column, which have to follow when
                            // rows are removed and blocks fall.
                            ASSERT_EQ(block->Col(), c);
                            ASSERT_EQ(block->Row(), r);
                        }
                    }
                // There is no figure once a game has ended, so the pointer is tested first.
                if (const TFigure* f = glass.Figure()) {
                    ASSERT_TRUE(glass.FigureFits(glass.FigureX(), glass.FigureY(), f->Mask())) << variant;
                }
            }
        }
    }
}
