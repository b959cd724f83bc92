// A new game draws its first figure with the special mark the game before
// left (the mark changes only when a figure enters): its replay carries that
// mark, so that it starts in a fresh well as the game did in the played one.
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace brikkon {
namespace {

// A game stopped while a filler or an eraser falls, then the next game in
// the same well, recorded: nothing when the first game never showed one.
std::optional<Replay> SecondGameAfterASpecialFigure(Variant variant, std::uint64_t seed)
{
    std::uint64_t next = seed;
    HeadlessGame game(GameSettings{}, variant, 10, 20, [&next] { return next++; });
    TGlass& glass = game.Glass();
    glass.NewGame();
    while (glass.Playing() && !glass.CurrentSpecial())
        AutoPlayer::PlaceFigure(game);
    if (!glass.Playing())
        return std::nullopt;
    glass.EndGame();
    EXPECT_TRUE(glass.CurrentSpecial()) << "the mark outlives the game";

    game.Record();
    glass.NewGame();
    for (int i = 0; i < 30 && AutoPlayer::PlaceFigure(game); ++i) {
    }
    if (glass.Playing())
        glass.EndGame();
    return game.Record().Finished();
}

TEST(ReplaySpecialMark, SecondGamesAfterAGameEndedWithASpecialFigureReplayToTheirEnd)
{
    // About one in thirty of these games differed when the replay began in
    // a fresh well without the mark.
    int games = 0;
    for (Variant variant : {Variant::AdvancedTetris, Variant::AdvancedPentix}) {
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE("variant " + std::to_string(VariantNumber(variant)) + " seed " + std::to_string(seed));
            const std::optional<Replay> replay = SecondGameAfterASpecialFigure(variant, seed);
            if (!replay)
                continue;
            ++games;
            EXPECT_TRUE(replay->Start.CurrentSpecial);
            const std::optional<Replay> decoded = DecodeReplay(EncodeReplay(*replay));
            ASSERT_TRUE(decoded);
            EXPECT_EQ(*decoded, *replay);
            const ReplayCheck check = CheckReplay(*decoded);
            EXPECT_EQ(check.verdict, ReplayVerdict::Reached);
            EXPECT_EQ(check.reached, replay->Result);
        }
    }
    EXPECT_GT(games, 250);
}

TEST(ReplaySpecialMark, TheReplayPlaysWithItsOwnMarkWhateverTheWellLeftBefore)
{
    // Advanced Tetris, seed 81: the first draw of the game is a special
    // figure, drawn again when the mark is set (found by trying seeds).
    const auto game = [](bool mark) {
        auto made = std::make_unique<HeadlessGame>(GameSettings{}, Variant::AdvancedTetris, 10, 20,
                                                   [] { return std::uint64_t(81); });
        made->Glass().SetCurrentSpecial(mark);
        made->Record();
        made->Glass().NewGame();
        return made;
    };
    ASSERT_TRUE(game(false)->Glass().CurrentSpecial());
    ASSERT_FALSE(game(true)->Glass().CurrentSpecial()) << "a special figure never follows a special one";

    // Recorded as if after a game that left the mark, and in a fresh well.
    const auto recorded = [&game](bool after) {
        const auto played = game(after);
        for (int i = 0; i < 20 && AutoPlayer::PlaceFigure(*played); ++i) {
        }
        played->Glass().EndGame();
        return *played->Record().Finished();
    };
    const Replay afterSpecial = recorded(true);
    const Replay fresh = recorded(false);
    EXPECT_TRUE(afterSpecial.Start.CurrentSpecial);
    EXPECT_FALSE(fresh.Start.CurrentSpecial);
    ASSERT_NE(afterSpecial.Result, fresh.Result);

    // Each plays to its own end, also on a well whose last game left the
    // other mark (the window watches on the player's well).
    for (const Replay* replay : {&afterSpecial, &fresh}) {
        EXPECT_EQ(CheckReplay(*replay).verdict, ReplayVerdict::Reached);
        HeadlessGame well(GameSettings{}, Variant::Tetris, 10, 20, [] { return std::uint64_t(0); });
        well.Glass().SetCurrentSpecial(!replay->Start.CurrentSpecial);
        ReplayRunner runner(well.Glass(), *replay);
        ASSERT_TRUE(runner.Start());
        runner.RunToEnd();
        EXPECT_EQ(runner.Verdict(), ReplayVerdict::Reached);
    }
}

TEST(ReplaySpecialMark, TheMarkIsRecordedOnlyWhereItChangesTheFirstFigure)
{
    // A variant without special figures draws alike with and without it;
    // a continued saved game holds its own.
    HeadlessGame game(GameSettings{}, Variant::AdvancedTetris, 10, 20, [] { return std::uint64_t(3); });
    TGlass& glass = game.Glass();
    game.Record();
    glass.SetVariant(Variant::Tetris);
    glass.SetCurrentSpecial(true);
    glass.NewGame();
    glass.EndGame();
    EXPECT_FALSE(game.Record().Finished()->Start.CurrentSpecial);

    glass.SetVariant(Variant::AdvancedTetris);
    glass.NewGame();
    const GameSnapshot saved = glass.TakeSnapshot();
    glass.EndGame();
    glass.SetCurrentSpecial(true);
    glass.RestoreSnapshot(saved);
    glass.EndGame();
    ASSERT_TRUE(game.Record().Finished()->Start.Loaded());
    EXPECT_FALSE(game.Record().Finished()->Start.CurrentSpecial);
    EXPECT_EQ(CheckReplay(*game.Record().Finished()).verdict, ReplayVerdict::Reached);

    // The mark is the well's own during a game: a replay cannot change it.
    glass.NewGame();
    const bool during = glass.CurrentSpecial();
    glass.SetCurrentSpecial(!during);
    EXPECT_EQ(glass.CurrentSpecial(), during);
}

}  // namespace
}  // namespace brikkon
