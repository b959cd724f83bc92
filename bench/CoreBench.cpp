// Speed of the landing sequence, of Color Tetris cascades and of whole
// headless games. Times are the CPU time of the measuring thread, so that
// other work on a shared machine does not count.
#include "core/AutoPlayer.h"
#include "core/HeadlessGame.h"
#include "core/ManualTimer.h"
#include "core/TGlass.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

using namespace brikkon;

namespace {

std::chrono::nanoseconds ThreadClock()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// A 20 x 48 well whose four bottom rows lack only column 20, with a vertical
// line resting in that gap, ready to land.
GameSnapshot FourRowRemoval()
{
    GameSnapshot s;
    s.Variant = Variant::Tetris;
    s.RowCount = 48;
    s.ColCount = 20;
    s.GameLevel = 1;
    s.ToGo = 30;
    s.NextShape = {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}};
    s.FigureX = 18;  // the line stands in matrix column 3
    s.FigureY = 45;
    for (int r = 0; r < 4; ++r)
        s.FigureSlots[r][2] = 1;
    s.FigurePicture = 1;
    s.Cells.assign(48 * 20, std::nullopt);
    for (int r = 45; r <= 48; ++r)
        for (int c = 1; c <= 19; ++c)
            s.Cells[static_cast<size_t>((r - 1) * 20 + c - 1)] = static_cast<uint8_t>(c % 6);
    return s;
}

// Column 20 of a 20 x 48 well, bottom to top: fifteen pairs of alternating
// colours, a run of three, then fifteen single blocks that each complete a
// pair once the blocks below them are gone: sixteen cascade steps. A
// Color Tetris figure rests at the bottom of column 1 to start the search.
GameSnapshot ColorCascade()
{
    GameSnapshot s;
    s.Variant = Variant::ColorTetris;
    s.RowCount = 48;
    s.ColCount = 20;
    s.GameLevel = 1;
    s.ToGo = 1000;
    s.NextShape = {{{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}};
    s.FigureX = -1;
    s.FigureY = 45;
    for (int r = 1; r < 4; ++r)
        s.FigureSlots[r][2] = 0;
    s.FigurePicture = 454;
    s.Cells.assign(48 * 20, std::nullopt);
    auto put = [&](int row, int colour) { s.Cells[static_cast<size_t>((row - 1) * 20 + 19)] = static_cast<uint8_t>(colour); };
    int row = 48;
    for (int pair = 0; pair < 15; ++pair, row -= 2) {
        put(row, 1 + pair % 2);
        put(row - 1, 1 + pair % 2);
    }
    for (int i = 0; i < 3; ++i)
        put(row--, 3);
    for (int pair = 14; pair >= 0; --pair)
        put(row--, 1 + pair % 2);
    return s;
}

// Times fall ticks that land the prepared figure in a batch of wells set up
// beforehand, so that neither the set-up nor the clock (a system call here)
// weighs on the figure; one iteration is one landing.
void TimeLanding(benchmark::State& state, const GameSnapshot& snapshot, uint32_t expectedScore)
{
    constexpr int kBatch = 16;
    HeadlessGame::SilentEffects effects;
    std::vector<std::unique_ptr<ManualTimerFactory>> timers;
    std::vector<std::unique_ptr<TGlass>> wells;
    for (int i = 0; i < kBatch; ++i) {
        timers.push_back(std::make_unique<ManualTimerFactory>());
        wells.push_back(std::make_unique<TGlass>(effects, *timers.back(), GameSettings{}, snapshot.Variant, snapshot.ColCount, snapshot.RowCount,
                                                 [] { return 1ull; }));
    }
    int next = kBatch;
    std::chrono::nanoseconds batchTime{};
    for (auto _ : state) {
        if (next == kBatch) {
            for (auto& glass : wells) {
                if (glass->Playing())
                    glass->EndGame();
                glass->RestoreSnapshot(snapshot);
            }
            const auto start = ThreadClock();
            for (auto& t : timers)
                t->Timer(TimerPurpose::Fall).Fire();
            batchTime = ThreadClock() - start;
            for (auto& glass : wells)
                if (glass->Scores().GameScore() != expectedScore)
                    state.SkipWithError("the landing did not remove what it should");
            next = 0;
        }
        ++next;
        state.SetIterationTime(std::chrono::duration<double>(batchTime).count() / kBatch);
    }
}

void BM_LandingWithFourRowRemoval20x48(benchmark::State& state)
{
    // 5 x (3 + 2 + 1 + 0) + 4 x 200 + 3 x 200
    TimeLanding(state, FourRowRemoval(), 1430);
}
BENCHMARK(BM_LandingWithFourRowRemoval20x48)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ColorCascadeOfSixteenSteps20x48(benchmark::State& state)
{
    TimeLanding(state, ColorCascade(), 16 * 30);  // each step three marks
}
BENCHMARK(BM_ColorCascadeOfSixteenSteps20x48)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A headless 10 x 24 game of 10,000 figures placed by the built-in player;
// a game that ends is followed by a new one.
void BM_HeadlessGameOfTenThousandFigures(benchmark::State& state)
{
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto start = ThreadClock();
        HeadlessGame game(GameSettings{}, Variant::Tetris, 10, 24, [&seed] { return seed++; });
        game.Glass().NewGame();
        int figures = 0;
        while (figures < 10000) {
            if (!game.Glass().Playing())
                game.Glass().NewGame();
            figures += AutoPlayer::PlaceFigure(game) ? 1 : 0;
        }
        benchmark::DoNotOptimize(game.Glass().Scores().GameScore());
        state.SetIterationTime(std::chrono::duration<double>(ThreadClock() - start).count());
    }
}
BENCHMARK(BM_HeadlessGameOfTenThousandFigures)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
