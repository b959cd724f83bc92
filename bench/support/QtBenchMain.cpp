// Entry of the benchmarks that build windows: they need a QApplication
// before the first benchmark runs.
#include "tests/support/HeadlessDefaults.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    UseHeadlessDefaults();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
