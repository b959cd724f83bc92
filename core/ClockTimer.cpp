/*
 * Keeps each timer as a due time on a shared clock, so nothing ticks until FireIfDue is called.
 */
#include "core/ClockTimer.h"

namespace brikkon {

void ClockTimer::SetInterval(unsigned ms)
{
    interval_ = ms;
    if (due_)
        due_ = clock_ + Period();
}

void ClockTimer::SetEnabled(bool enabled)
{
    if (enabled)
        due_ = clock_ + Period();
    else
        due_.reset();
}

// Ticks at most once per call: due at 100 with period 50, a call at 210 leaves 150 due.
bool ClockTimer::FireIfDue()
{
    if (!due_ || *due_ > clock_)
        return false;
    // Set before the tick, which may disable or restart the timer.
    due_ = *due_ + Period();
    Tick();
    return true;
}

std::unique_ptr<GameTimer> ClockTimerFactory::CreateTimer(TimerPurpose purpose)
{
    auto timer = std::make_unique<ClockTimer>(clock_);
    (purpose == TimerPurpose::Fall ? fall_ : rearm_) = timer.get();
    return timer;
}

}  // namespace brikkon
