/*
 * Lets AutoPlayer play a seeded game while a ReplayRecorder with a made-up clock takes it down.
 * The recorder is attached before NewGame, so the start is recorded, and detached after EndGame,
 * before the replay is read from it.
 */
#include "server/bench/RecordedGame.h"

#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ReplayRecorder.h"

namespace brikkon::server {

Replay PlayRecordedGame(Variant variant, std::uint64_t seed, int figures)
{
    // Every event a few milliseconds after the one before, as if played.
    std::uint32_t clock = 0;
    // The first reading is 7, the next 14.
    ReplayRecorder recorder([&clock] { return clock += 7; });
    HeadlessGame game(GameSettings{}, variant, 10, 20, [seed] { return seed; });
    game.Glass().SetRecorder(&recorder);
    game.Glass().NewGame();
    for (int i = 0; i < figures && AutoPlayer::PlaceFigure(game); ++i) {
    }
    if (game.Glass().Playing())
        game.Glass().EndGame();
    game.Glass().SetRecorder(nullptr);
    return recorder.Finished().value_or(Replay{});
}

} // namespace brikkon::server
