#pragma once

#include "core/GameTimer.h"

#include <QElapsedTimer>
#include <QTimer>

namespace brikkon {

// The rules' timer on the window's message loop. It keeps the pace of its
// interval even when the loop wakes late: the periods that passed meanwhile
// tick on the next wake-up (up to a few, so that a stalled program does not
// fast-forward a game). That matters at the fastest fall, one row per
// millisecond, where wake-ups a fraction of a millisecond late would
// otherwise cost a tenth of the speed.
class QtGameTimer : public GameTimer {
public:
    QtGameTimer();

    static constexpr int MaxCatchUp = 10;

    void SetInterval(unsigned ms) override;
    unsigned Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timer_.isActive(); }

private:
    void Timeout();

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 due_ = 0;          // when the next period ends, on clock_
    unsigned interval_ = 0;
    unsigned starts_ = 0;     // tells a restart inside a tick from none
};

class QtGameTimerFactory : public GameTimerFactory {
public:
    std::unique_ptr<GameTimer> CreateTimer(TimerPurpose purpose) override;
};

}  // namespace brikkon
