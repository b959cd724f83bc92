// What recording costs a game, how large a long game's replay grows and how
// fast a replay is checked.
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ReplayFile.h"
#include "core/ReplayRecorder.h"
#include "core/ReplayRunner.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace brikkon;

namespace {

// One event as the well reports it, with the clock the window gives.
void BM_RecordingOneEvent(benchmark::State& state)
{
    std::uint32_t now = 0;
    ReplayRecorder recorder([&now] { return now; });
    recorder.Begin({});
    std::size_t recorded = 0;
    for (auto _ : state) {
        now += 3;
        recorder.Record(ReplayEventKind::MoveLeft);
        // A game far longer than any played keeps growing; start anew now
        // and then so that memory stays flat.
        if (++recorded == 1u << 20) {
            recorder.Begin({});
            recorded = 0;
        }
    }
    benchmark::DoNotOptimize(recorder.Recording());
}
BENCHMARK(BM_RecordingOneEvent)->Unit(benchmark::kNanosecond);

// A ten-minute game paced like a person: before each placement the figure
// falls a tick or three while the player looks, then the built-in player
// turns, moves and drops it, a key press every 50 ms of the play clock.
void BM_TenMinuteGameReplaySize(benchmark::State& state)
{
    constexpr std::uint32_t TenMinutes = 10 * 60 * 1000;
    std::size_t bytes = 0;
    std::size_t events = 0;
    std::uint32_t played = 0;
    for (auto _ : state) {
        std::mt19937 thinking(3);
        HeadlessGame game(GameSettings{}, Variant::Tetris, 16, 30, [] { return std::uint64_t(42); });
        game.Record();
        game.Glass().NewGame();
        while (game.Glass().Playing() && game.PlayTime() < TenMinutes) {
            for (int ticks = 1 + int(thinking() % 3); ticks > 0 && game.Glass().Figure(); --ticks)
                game.Tick();
            AutoPlayer::PlaceFigure(game);
        }
        played = game.PlayTime();
        if (game.Glass().Playing())
            game.Glass().EndGame();
        const Replay& replay = *game.Record().Finished();
        bytes = EncodeReplay(replay).size();
        events = replay.Events.size();
    }
    if (played < TenMinutes)
        state.SkipWithError("the game ended before ten minutes");
    state.counters["bytes"] = double(bytes);
    state.counters["events"] = double(events);
    state.counters["minutes"] = played / 60000.0;
}
BENCHMARK(BM_TenMinuteGameReplaySize)->Unit(benchmark::kMillisecond)->Iterations(1);

// A single game of 10,000 figures placed by the built-in player, checked
// from the replay alone.
void BM_CheckingTheReplayOfTenThousandFigures(benchmark::State& state)
{
    GameSettings settings;
    HeadlessGame game(settings, Variant::Tetris, 16, 30, [] { return std::uint64_t(1); });
    game.Record();
    game.Glass().NewGame();
    for (int i = 0; i < 10'000 && AutoPlayer::PlaceFigure(game); ++i) {
    }
    if (game.Glass().Playing())
        game.Glass().EndGame();
    const Replay replay = *game.Record().Finished();
    if (replay.Result.Figures < 10'000)
        state.SkipWithError("the game ended before 10,000 figures");
    for (auto _ : state) {
        const ReplayCheck check = CheckReplay(replay);
        if (check.verdict != ReplayVerdict::Reached)
            state.SkipWithError("the replay did not reach its result");
    }
    state.counters["events"] = double(replay.Events.size());
    state.counters["bytes"] = double(EncodeReplay(replay).size());
}
BENCHMARK(BM_CheckingTheReplayOfTenThousandFigures)->Unit(benchmark::kMillisecond);

}  // namespace
