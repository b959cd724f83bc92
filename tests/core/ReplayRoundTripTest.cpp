/*
 * Plays a fixed number of figures in each variant with the automatic player and a recorder, then
 * sends the replay through the file format and runs it again. The decoded replay must equal the
 * recorded one and reach the same result.
 */
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// A game played by the automatic player with a recorder whose clock counts
// the calls, so every event has its own time.
Replay PlayRecorded(Variant variant, std::uint64_t seed, int figures)
{
    std::uint32_t clock = 0;
    // The times run 7, 14, 21 and so on. The recorder and its clock are declared before the game,
    // so they outlive it.
    ReplayRecorder recorder([&clock] { return clock += 7; });
    GameSettings settings;
    HeadlessGame game(settings, variant, 10, 20, [seed] { return seed; });
    game.Glass().SetRecorder(&recorder);
    game.Glass().NewGame();
    for (int i = 0; i < figures && AutoPlayer::PlaceFigure(game); ++i) {
    }
    // The automatic player may stop with the game still running, and the recording needs an end.
    if (game.Glass().Playing())
        game.Glass().EndGame();
    EXPECT_TRUE(recorder.Finished().has_value());
    return recorder.Finished().value_or(Replay{});
}

TEST(ReplayRoundTrip, EveryVariantReplaysThroughTheFileToItsRecordedEnd)
{
    for (int v = 0; v < VariantCount; ++v) {
        const Replay replay = PlayRecorded(VariantFromNumber(v), 1234 + std::uint64_t(v), 60);
        ASSERT_GT(replay.Events.size(), 60u);
        const auto decoded = DecodeReplay(EncodeReplay(replay));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, replay);
        const ReplayCheck check = CheckReplay(*decoded);
        EXPECT_EQ(check.verdict, ReplayVerdict::Reached) << "variant " << v;
        EXPECT_EQ(check.reached, replay.Result);
    }
}

}  // namespace
}  // namespace brikkon
