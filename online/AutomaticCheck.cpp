#include "online/AutomaticCheck.h"

namespace brikkon {

AutomaticCheck::AutomaticCheck(std::function<bool()> busy, std::function<void()> run, QObject* parent)
    : QObject(parent)
    , busy_(std::move(busy))
    , run_(std::move(run))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AutomaticCheck::Due);
}

void AutomaticCheck::Start(std::chrono::milliseconds delay)
{
    timer_.start(delay);
}

void AutomaticCheck::Due()
{
    if (busy_()) {
        timer_.start(RetryInterval);
        return;
    }
    run_();
}

} // namespace brikkon
