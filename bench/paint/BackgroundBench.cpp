// What a background picture costs the window: building the window with a
// stored 634 x 436 JPEG against the built-in picture, both with the cache
// of the stretched picture warm, and the Start command at window size 2
// with a random skin (decoded afresh every time) against without.
#include "app/SkinList.h"
#include "core/TGlass.h"
#include "shell/BackgroundView.h"
#include "shell/GameSession.h"
#include "shell/MainMenu.h"
#include "shell/TMainForm.h"
#include "tests/support/TestWindow.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

QTemporaryDir& Scratch()
{
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<testing::TestProgram> Window(int windowSize, const QString& picture, const QString& cache)
{
    auto options = std::make_unique<TOptions>();
    options->WindowSize = static_cast<std::uint8_t>(windowSize);
    options->BackgroundPicture = picture;
    ServiceParts parts;
    parts.Options = std::move(options);
    WindowParts window;
    window.BackgroundCacheFile = cache;
    return std::make_unique<testing::TestProgram>(std::move(parts), std::move(window));
}

// The window as start-up builds it, up to its stretched background: what
// the first paint shows.
void BM_StartUp(benchmark::State& state, bool jpeg)
{
    QString picture;
    if (jpeg) {
        picture = Scratch().filePath(u"stored.jpg"_s);
        QImage(u":/background/99.png"_s).save(picture, "JPEG", 90);
    }
    const QString cache = Scratch().filePath(jpeg ? u"jpeg.cache"_s : u"builtin.cache"_s);
    Window(1, picture, cache)->Window.StartAfterFirstPaint();  // fills the cache
    for (auto _ : state) {
        auto program = Window(1, picture, cache);
        benchmark::DoNotOptimize(program->Window.findChild<BackgroundView*>()->Scaled().constBits());
    }
}
BENCHMARK_CAPTURE(BM_StartUp, BuiltInPicture, false)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_StartUp, StoredJpeg, true)->Unit(benchmark::kMillisecond)->MinTime(2);

// From the Start command to the stretched picture of the new game.
void BM_StartCommand(benchmark::State& state, bool randomSkin)
{
    const auto program = Window(2, QString(), QString());
    testing::TestMainForm* form = &program->Window;
    TOptions& options = program->Services.Options();
    form->Picture().SetSkins(ListSkins(qEnvironmentVariable("BRIKKON_SOURCE_DIR", u"."_s)));
    if (form->Picture().Skins().size() < 2) {
        state.SkipWithError("no skins in $BRIKKON_SOURCE_DIR/skins");
        return;
    }
    options.RandomSkin = randomSkin;
    for (auto _ : state) {
        form->MenuItems().NewGameMenuItem->trigger();
        benchmark::DoNotOptimize(form->findChild<BackgroundView*>()->Scaled().constBits());
        state.PauseTiming();
        program->Services.Session().EndGame();
        // The next pick must differ, or nothing would be loaded.
        options.SetBackgroundPicture(QString());
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_StartCommand, FixedBackground, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartCommand, RandomSkin, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brikkon
