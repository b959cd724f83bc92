/*
 * Puts one shared gate in front of another factory's timers: an inner timer is enabled only when
 * its own flag is set and the gate is open, and SetOpen re-applies that to the timers still alive.
 */
#include "shell/GatedTimers.h"

#include <algorithm>

namespace brikkon {

GatedTimerFactory::GatedTimerFactory(std::unique_ptr<GameTimerFactory> inner)
    : inner_(std::move(inner))
{
}

GatedTimerFactory::~GatedTimerFactory() = default;

std::unique_ptr<GameTimer> GatedTimerFactory::CreateTimer(TimerPurpose purpose)
{
    auto timer = std::make_unique<GatedTimer>(*this, inner_->CreateTimer(purpose));
    timers_.push_back(timer.get());
    return timer;
}

void GatedTimerFactory::SetOpen(bool open)
{
    open_ = open;
    for (GatedTimer* timer : timers_)
        timer->Follow();
}

GatedTimer::GatedTimer(GatedTimerFactory& gate, std::unique_ptr<GameTimer> inner)
    : gate_(gate)
    , inner_(std::move(inner))
{
    inner_->SetTick([this] { Tick(); });
}

GatedTimer::~GatedTimer()
{
    // The factory holds bare pointers, so it must outlive its timers.
    std::erase(gate_.timers_, this);
}

void GatedTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Follow();
}

void GatedTimer::Follow()
{
    inner_->SetEnabled(enabled_ && gate_.Open());
}

}  // namespace brikkon
