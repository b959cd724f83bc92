#include "shell/QtGameTimer.h"

#include <algorithm>

namespace brikkon {

QtGameTimer::QtGameTimer()
{
    timer_.setTimerType(Qt::PreciseTimer);
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Timeout(); });
}

// A period of 0 would make QTimer fire on every pass of the message loop and
// starve the window; the rules never ask for less than 1 ms.
void QtGameTimer::SetInterval(unsigned ms)
{
    interval_ = ms;
    timer_.setInterval(static_cast<int>(std::clamp(ms, 1u, 0x7fffffffu)));
    if (timer_.isActive())
        SetEnabled(true);
}

void QtGameTimer::SetEnabled(bool enabled)
{
    if (!enabled) {
        timer_.stop();
        return;
    }
    ++starts_;
    due_ = clock_.elapsed() + timer_.interval();
    timer_.start();
}

void QtGameTimer::Timeout()
{
    const qint64 now = clock_.elapsed();
    const qint64 period = timer_.interval();
    const qint64 owed = std::min<qint64>(1 + std::max<qint64>(now - due_, 0) / period, MaxCatchUp);
    const unsigned started = starts_;
    due_ += owed * period;
    if (due_ <= now)
        due_ = now + period;
    // A tick that stops or restarts the timer ends the catching up.
    for (qint64 i = 0; i < owed && timer_.isActive() && starts_ == started; ++i)
        Tick();
}

std::unique_ptr<GameTimer> QtGameTimerFactory::CreateTimer(TimerPurpose)
{
    return std::make_unique<QtGameTimer>();
}

}  // namespace brikkon
