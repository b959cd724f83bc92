// One paint of a full 20 x 48 well at window size 2 (without and with the
// figure's shadow), and how many fall steps a game at 1 ms per row makes per
// second on the window's message loop, with how many frames it paints
// meanwhile.
#include "app/BlockImageList.h"
#include "core/TGlass.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"
#include "shell/QtGameTimer.h"
#include "shell/TMainForm.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <functional>

#include <benchmark/benchmark.h>

namespace brikkon {
namespace {

// The window's answer to a changed well: a repaint request.
struct RepaintingEffects : GameEffects {
    FieldView* field = nullptr;
    std::function<void()> gameOver;
    bool ConfirmStop() override { return true; }
    bool EnterBestScore(uint32_t, Variant) override
    {
        if (gameOver)
            gameOver();
        return false;
    }
    void WellChanged() override
    {
        if (field)
            field->RequestRepaint();
    }
};

// The surfaces of a window of size 2 with the field on them.
struct Surfaces {
    explicit Surfaces(GameTimerFactory& timers)
    {
        const QSize client = TMainForm::ClientSizeFor(2, {}, 0);
        const DesignScale scale = DesignScale::ForClient(client.width(), client.height());
        well = WellRect(scale, 2);
        images.SetBlockSet(0);
        background.setFixedSize(client);
        background.SetPicture(QImage(QStringLiteral(":/background/99-hd.png")));
        field.setGeometry(well.Left, well.Top, well.Width, well.Height);
        glass = std::make_unique<TGlass>(effects, timers, GameSettings{}, Variant::Tetris, 20, 48);
        field.SetGlass(glass.get());
        effects.field = &field;
    }

    Rect well;
    RepaintingEffects effects;
    BlockImageList images;
    BackgroundView background{images};
    FieldView field{images, background, &background};
    std::unique_ptr<TGlass> glass;
};

GameSnapshot FullWell()
{
    GameSnapshot game;
    game.RowCount = 48;
    game.ColCount = 20;
    game.GameLevel = 1;
    game.ToGo = 30;
    game.NextShape = ParseShape("..../.XX./.XX./....");
    game.FigureX = 9;
    game.FigureY = 1;
    game.FigureSlots[1][1] = game.FigureSlots[1][2] = game.FigureSlots[2][1] = game.FigureSlots[2][2] = 2;
    game.FigurePicture = 2;
    for (int r = 1; r <= 48; ++r)
        for (int c = 1; c <= 20; ++c) {
            const bool figureArea = r <= 4 && c >= 9 && c <= 12;
            game.Cells.push_back(figureArea ? std::nullopt : std::optional<uint8_t>((r + c) % 6));
        }
    return game;
}

void PaintWell(benchmark::State& state, bool landingPlace)
{
    QtGameTimerFactory timers;
    Surfaces s(timers);
    s.field.SetShowLandingPlace(landingPlace);
    s.glass->RestoreSnapshot(FullWell());
    s.glass->SetHalted(true);
    QImage target(s.field.size(), QImage::Format_RGB32);
    s.field.render(&target);  // scaled pictures and background made once
    for (auto _ : state) {
        s.field.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
void PaintFullWell(benchmark::State& state) { PaintWell(state, false); }
BENCHMARK(PaintFullWell)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same with the figure's shadow, which lies in the empty rows below it.
void PaintFullWellWithLandingPlace(benchmark::State& state) { PaintWell(state, true); }
BENCHMARK(PaintFullWellWithLandingPlace)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Counts the paints of the well.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The window's timer, counting the ticks it delivers.
class CountingTimer : public GameTimer {
public:
    explicit CountingTimer(int& ticks)
    {
        inner_.SetTick([this, &ticks] {
            ++ticks;
            Tick();
        });
    }
    void SetInterval(unsigned ms) override { inner_.SetInterval(ms); }
    unsigned Interval() const override { return inner_.Interval(); }
    void SetEnabled(bool enabled) override { inner_.SetEnabled(enabled); }
    bool Enabled() const override { return inner_.Enabled(); }

private:
    QtGameTimer inner_;
};

struct CountingTimers : GameTimerFactory {
    int falls = 0;
    int rearms = 0;
    std::unique_ptr<GameTimer> CreateTimer(TimerPurpose purpose) override
    {
        return std::make_unique<CountingTimer>(purpose == TimerPurpose::Fall ? falls : rearms);
    }
};

// A game at level 20, where a row takes 1 ms, on an empty well.
GameSnapshot FastGame()
{
    GameSnapshot game;
    game.RowCount = 48;
    game.ColCount = 20;
    game.GameLevel = 20;
    game.ToGo = 1000;
    game.NextShape = ParseShape("..../.XX./.XX./....");
    game.FigureX = 9;
    game.FigureY = 1;
    game.FigureSlots[1][1] = game.FigureSlots[1][2] = game.FigureSlots[2][1] = game.FigureSlots[2][2] = 2;
    game.FigurePicture = 2;
    game.Cells.assign(48 * 20, std::nullopt);
    return game;
}

void FallAtOneMillisecond(benchmark::State& state)
{
    CountingTimers timers;
    Surfaces s(timers);
    PaintCounter counter;
    s.field.installEventFilter(&counter);
    s.background.show();
    // A full well starts the next game as soon as the ended one has returned.
    s.effects.gameOver = [&] { QTimer::singleShot(0, [&] { s.glass->RestoreSnapshot(FastGame()); }); };
    for (auto _ : state) {
        s.glass->RestoreSnapshot(FastGame());
        if (s.glass->FallTimer().Interval() != 1)
            state.SkipWithError("level 20 does not fall at 1 ms");
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        state.counters["fall_steps_per_s"] = timers.falls / seconds;
        state.counters["paints_per_s"] = counter.paints / seconds;
    }
}
BENCHMARK(FallAtOneMillisecond)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace brikkon
