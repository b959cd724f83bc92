/*
 * Checks how QtGameTimer makes up for time in which the event loop was busy. Each test counts
 * ticks in a callback, blocks the thread for a while, serves the loop once and looks at the count.
 * Missed periods are made up in one wake-up, up to MaxCatchUp, and the callback may stop the timer
 * midway.
 */
#include "shell/QtGameTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>

namespace brikkon {
namespace {

// Blocks the loop for at least ms, serves it once and returns how long the
// loop was away since `since` started.
qint64 WaitAndServe(int ms, const QElapsedTimer& since)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    const qint64 away = since.elapsed();
    QCoreApplication::processEvents();
    return away;
}

TEST(QtGameTimer, PeriodsMissedWhileTheLoopWasBusyTickOnTheNextWakeUp)
{
    QtGameTimer timer;
    int ticks = 0;
    timer.SetTick([&] { ++ticks; });
    timer.SetInterval(3);
    QElapsedTimer started;
    started.start();
    timer.SetEnabled(true);
    // 13 ms at 3 ms a period gives 4, or more if the sleep ran long. The clock and the timer do
    // not start and stop at the same instant, hence the margin of one tick each way.
    const qint64 periods = WaitAndServe(13, started) / 3;
    if (periods >= QtGameTimer::MaxCatchUp)
        GTEST_SKIP() << "the machine stalled for " << periods << " periods";
    EXPECT_GE(ticks, periods - 1);
    EXPECT_LE(ticks, periods + 1);
}

TEST(QtGameTimer, ALongStallCatchesUpOnlyAFewPeriods)
{
    QtGameTimer timer;
    int ticks = 0;
    timer.SetTick([&] { ++ticks; });
    timer.SetInterval(1);
    QElapsedTimer started;
    started.start();
    timer.SetEnabled(true);
    WaitAndServe(100, started);
    EXPECT_EQ(ticks, QtGameTimer::MaxCatchUp);
}

TEST(QtGameTimer, ATickThatStopsTheTimerEndsTheCatchingUp)
{
    QtGameTimer timer;
    int ticks = 0;
    timer.SetTick([&] {
        ++ticks;
        timer.SetEnabled(false);
    });
    timer.SetInterval(1);
    QElapsedTimer started;
    started.start();
    timer.SetEnabled(true);
    // About 20 periods are missed here, yet the stop made in the first tick must cancel the rest.
    WaitAndServe(20, started);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.Enabled());
}

TEST(QtGameTimer, EnablingRestartsTheFullPeriod)
{
    QtGameTimer timer;
    int ticks = 0;
    timer.SetTick([&] { ++ticks; });
    timer.SetInterval(200);
    timer.SetEnabled(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    QElapsedTimer restarted;
    restarted.start();
    timer.SetEnabled(true);
    if (WaitAndServe(100, restarted) >= 200)  // 250 ms after the first start
        GTEST_SKIP() << "the machine stalled past the second period";
    // The first period would have ended at 200 ms, so a tick here would mean that enabling again
    // had not restarted it.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(timer.Interval(), 200u);
}

}  // namespace
}  // namespace brikkon
