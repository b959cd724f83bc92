// Entry of the benchmarks that build windows: they need a QApplication
// before the first benchmark runs.
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // Headless unless the caller chose otherwise, as the tests are.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
