#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace brikkon {

// The automatic version check, which nobody asked for and so holds nobody
// up: it asks once, a few seconds after start-up, in the background, and
// news it brings waits for a moment when the player is not busy (`busy`
// says so while a game runs or a dialog or menu is open), looked at again
// every second.
class AutomaticCheck : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds StartUpDelay{3000};
    static constexpr std::chrono::milliseconds RetryInterval{1000};

    // `ask` sends the request without waiting for it.
    AutomaticCheck(std::function<bool()> busy, std::function<void()> ask, QObject* parent = nullptr);

    void Start(std::chrono::milliseconds delay);
    // Runs `show` as soon as the player is free, from the event loop.
    void ShowWhenFree(std::function<void()> show);
    // Waiting to ask, or news waiting to be shown.
    bool Pending() const { return timer_.isActive(); }

private:
    void Due();

    std::function<bool()> busy_;
    std::function<void()> ask_;
    std::function<void()> show_;
    QTimer timer_;
};

} // namespace brikkon
