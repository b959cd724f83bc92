/*
 * Uses one single-shot timer for two waits: first to ask, then to show the news. Due tells them
 * apart by whether show_ is set.
 */
#include "online/AutomaticCheck.h"

#include <utility>

namespace brikkon {

AutomaticCheck::AutomaticCheck(std::function<bool()> busy, std::function<void()> ask, QObject* parent)
    : QObject(parent)
    , busy_(std::move(busy))
    , ask_(std::move(ask))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AutomaticCheck::Due);
}

void AutomaticCheck::Start(std::chrono::milliseconds delay)
{
    timer_.start(delay);
}

void AutomaticCheck::ShowWhenFree(std::function<void()> show)
{
    // From the event loop, not from inside the reply that brought the news.
    show_ = std::move(show);
    timer_.start(0);
}

void AutomaticCheck::Due()
{
    if (!show_) {
        ask_();
        return;
    }
    if (busy_()) {
        timer_.start(RetryInterval);
        return;
    }
    // show_ is emptied before the call, so news handed to ShowWhenFree during it is kept.
    std::exchange(show_, {})();
}

} // namespace brikkon
