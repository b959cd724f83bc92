#pragma once

#include "core/GameTimer.h"

#include <map>

namespace brikkon {

// A timer that ticks only when told to: tests and the headless driver step a
// game through time with it.
class ManualTimer : public GameTimer {
public:
    void SetInterval(unsigned ms) override { interval_ = ms; }
    unsigned Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }

    // Runs one tick if the timer is enabled; returns whether it ticked.
    bool Fire();

private:
    unsigned interval_ = 0;
    bool enabled_ = false;
};

// Hands out manual timers and keeps a reference to the latest one of each
// purpose. The timers belong to whoever asked for them; Timer() is valid
// only while that owner lives.
class ManualTimerFactory : public GameTimerFactory {
public:
    std::unique_ptr<GameTimer> CreateTimer(TimerPurpose purpose) override;

    // Precondition: a timer of that purpose was created.
    ManualTimer& Timer(TimerPurpose purpose) const;

private:
    std::map<TimerPurpose, ManualTimer*> timers_;
};

}  // namespace brikkon
