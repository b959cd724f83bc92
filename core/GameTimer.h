#pragma once

#include <functional>
#include <memory>

namespace brikkon {

// A periodic timer driven from outside the rules (a message-loop timer in the
// window, a manual one in tests and the headless driver).
class GameTimer {
public:
    virtual ~GameTimer() = default;

    virtual void SetInterval(unsigned ms) = 0;
    virtual unsigned Interval() const = 0;
    // Enabling restarts the period, whether the timer was enabled or not.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;

    // Called on every period while enabled. The owner installs it once.
    void SetTick(std::function<void()> tick) { tick_ = std::move(tick); }

protected:
    void Tick()
    {
        if (tick_)
            tick_();
    }

private:
    std::function<void()> tick_;
};

// What the timer is for; lets a factory that hands out manual timers find
// them again.
enum class TimerPurpose { Fall, DropRearm };

class GameTimerFactory {
public:
    virtual ~GameTimerFactory() = default;
    // The new timer is disabled and has interval 0.
    virtual std::unique_ptr<GameTimer> CreateTimer(TimerPurpose purpose) = 0;
};

}  // namespace brikkon
