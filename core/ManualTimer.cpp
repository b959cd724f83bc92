/*
 * Ticks timers on request and finds the latest one made for a purpose.
 */
#include "core/ManualTimer.h"

namespace brikkon {

bool ManualTimer::Fire()
{
    if (!enabled_)
        return false;
    Tick();
    return true;
}

std::unique_ptr<GameTimer> ManualTimerFactory::CreateTimer(TimerPurpose purpose)
{
    auto timer = std::make_unique<ManualTimer>();
    timers_[purpose] = timer.get();
    return timer;
}

ManualTimer& ManualTimerFactory::Timer(TimerPurpose purpose) const
{
    // at() throws std::out_of_range when no timer of that purpose was created.
    return *timers_.at(purpose);
}

}  // namespace brikkon
