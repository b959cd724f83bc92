#pragma once

#include "core/GameTimer.h"

#include <cstdint>
#include <optional>

namespace brikkon {

// A timer on a play clock kept by its owner (milliseconds): it knows when
// it is due, and its owner fires it then. Enabling, and a new interval,
// start the period at the clock's time, as a window's timer does.
class ClockTimer : public GameTimer {
public:
    explicit ClockTimer(const std::uint32_t& clock) : clock_(clock) {}

    void SetInterval(unsigned ms) override;
    unsigned Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return due_.has_value(); }

    // When the next tick is due; empty while disabled.
    std::optional<std::uint32_t> Due() const { return due_; }
    // Ticks when due at the clock's time; the next period starts from the
    // due time, so that a late call keeps the pace. Returns whether it ticked.
    bool FireIfDue();

private:
    // A period of 0 would tick for ever at one time.
    std::uint32_t Period() const { return interval_ == 0 ? 1 : interval_; }

    const std::uint32_t& clock_;
    unsigned interval_ = 0;
    std::optional<std::uint32_t> due_;
};

class ClockTimerFactory : public GameTimerFactory {
public:
    // The clock must outlive the timers.
    explicit ClockTimerFactory(const std::uint32_t& clock) : clock_(clock) {}
    std::unique_ptr<GameTimer> CreateTimer(TimerPurpose purpose) override;
    // The two timers of the well, once created.
    ClockTimer* Timer(TimerPurpose purpose) const { return purpose == TimerPurpose::Fall ? fall_ : rearm_; }

private:
    const std::uint32_t& clock_;
    ClockTimer* fall_ = nullptr;
    ClockTimer* rearm_ = nullptr;
};

}  // namespace brikkon
