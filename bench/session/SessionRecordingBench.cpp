// A player's move in the window's game session, recorded on the play clock,
// beside the same move on a well that records nothing: the difference is
// what recording costs a game. The recording is started afresh whenever it
// has grown to a long game's length, so that its growth is measured too.
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "core/ManualTimer.h"
#include "core/TGlass.h"
#include "lang/MessageTable.h"
#include "shell/GameSession.h"
#include "tests/support/SessionAccess.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brikkon;

struct QuietView : SessionView, BestScoreUi {
    void ShowPauseBanner(bool) override {}
    void HideGameOver() override {}
    void Trace(TraceKey, int) const override {}
    void ShowWell(const TGlass&) override {}
    void BeginPlayerMove(bool) override {}
    bool EndPlayerMove() override { return false; }
    BestScoreUi& BestScoreSteps() override { return *this; }
    void WatchingChanged(const QString&) override {}
    void ShowNote(const QString&) override {}
    void PlaySound(const QString&) override {}
    std::optional<QString> AskName(const QString&, const FinishedGame&, const NameEntered&) override { return std::nullopt; }
    bool StoreEntry(Variant, int) override { return true; }
    void ShowBestScores() override {}
};

struct SilentBoxes : PlayerMessages {
    int Ask(MessageBoxMode) override { return 0; }
    void Error(const QString&) override {}
    void Inform(const QString&) override {}
    void Beep() override {}
};

constexpr int LongGameEvents = 20'000;

// Left and right in turn: the figure stays where it is, every call moves it.
void Moves(benchmark::State& state, bool recorded)
{
    QuietView view;
    TOptions options;
    SilentBoxes boxes;
    MessageTable messages;
    GameSession session(std::make_unique<ManualTimerFactory>(), options, boxes, messages);
    session.ShowOn(view);
    session.CreateWell(GameSettings{});
    TGlass& well = testing::SessionAccess::Well(session);
    if (!recorded)
        well.SetRecorder(nullptr);
    int moves = 0;
    for (auto _ : state) {
        if (moves++ % LongGameEvents == 0) {
            state.PauseTiming();
            session.EndGame();
            session.NewGame();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(moves % 2 ? well.MoveFigureLeft() : well.MoveFigureRight());
    }
    session.EndGame();
}

void RecordedMove(benchmark::State& state) { Moves(state, true); }
void UnrecordedMove(benchmark::State& state) { Moves(state, false); }

BENCHMARK(RecordedMove);
BENCHMARK(UnrecordedMove);

}  // namespace
