/*
 * Stores a reading with the source time it was taken at and computes the present time from the two
 * on demand.
 */
#include "shell/PlayClock.h"

#include <chrono>

namespace brikkon {

PlayClock::PlayClock(Source source)
    : source_(source ? std::move(source) : Source(&PlayClock::SteadyMilliseconds))
{
}

std::int64_t PlayClock::SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PlayClock::SetRunning(bool running)
{
    if (running == running_)
        return;
    // Now() must be read before the flag flips. Stopping at rate 2 with base 100, anchor 50 and
    // source 80 keeps 100 + 30 * 2 = 160.
    Reset(Now());
    running_ = running;
}

void PlayClock::SetRate(int rate)
{
    Reset(Now());
    rate_ = rate;
}

std::int64_t PlayClock::Now() const
{
    return running_ ? base_ + (source_() - anchor_) * rate_ : base_;
}

void PlayClock::Reset(std::int64_t at)
{
    base_ = at;
    anchor_ = source_();
}

}  // namespace brikkon
