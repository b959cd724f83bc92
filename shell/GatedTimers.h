#pragma once

#include "core/GameTimer.h"

#include <memory>
#include <vector>

namespace brikkon {

class GatedTimer;

// Hands out the timers of another factory behind one gate: while it is shut
// none of them ticks on its own, and each keeps what the well asked of it
// (interval, enabled) for the moment the gate opens again. A replay shut
// the gate and steps the well itself.
class GatedTimerFactory : public GameTimerFactory {
public:
    explicit GatedTimerFactory(std::unique_ptr<GameTimerFactory> inner);
    ~GatedTimerFactory() override;

    std::unique_ptr<GameTimer> CreateTimer(TimerPurpose purpose) override;

    void SetOpen(bool open);
    bool Open() const { return open_; }

private:
    friend class GatedTimer;

    std::unique_ptr<GameTimerFactory> inner_;
    // The timers handed out and still alive; they leave on destruction.
    std::vector<GatedTimer*> timers_;
    bool open_ = true;
};

class GatedTimer : public GameTimer {
public:
    GatedTimer(GatedTimerFactory& gate, std::unique_ptr<GameTimer> inner);
    ~GatedTimer() override;

    void SetInterval(unsigned ms) override { inner_->SetInterval(ms); }
    unsigned Interval() const override { return inner_->Interval(); }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }

    // The gate opened or shut.
    void Follow();

private:
    GatedTimerFactory& gate_;
    std::unique_ptr<GameTimer> inner_;
    bool enabled_ = false;
};

}  // namespace brikkon
