#pragma once

#include <cstdint>
#include <functional>

namespace brikkon {

// Milliseconds of play: runs only while told to, at a whole-number rate,
// from a monotonic source (tests give their own).
class PlayClock {
public:
    // Milliseconds from any fixed point, never going back.
    using Source = std::function<std::int64_t()>;

    // An empty source reads the system's monotonic clock.
    explicit PlayClock(Source source = {});

    static std::int64_t SteadyMilliseconds();

    void SetRunning(bool running);
    // Play milliseconds per source millisecond from now on.
    void SetRate(int rate);
    int Rate() const { return rate_; }
    // Where the clock stands, counted from its creation or the last Reset.
    std::int64_t Now() const;
    // Stands at `at`, running as before.
    void Reset(std::int64_t at = 0);

private:
    Source source_;
    std::int64_t base_ = 0;    // the reading when it last started, changed rate or was reset
    std::int64_t anchor_ = 0;  // the source at that moment
    int rate_ = 1;
    bool running_ = false;
};

}  // namespace brikkon
