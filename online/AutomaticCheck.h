#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace brikkon {

// Runs the automatic version check once, a few seconds after start-up, at
// a moment when the player is not busy: while `busy` says so (a game runs,
// a dialog or menu is open) it is put off and looked at again every second.
class AutomaticCheck : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds StartUpDelay{3000};
    static constexpr std::chrono::milliseconds RetryInterval{1000};

    AutomaticCheck(std::function<bool()> busy, std::function<void()> run, QObject* parent = nullptr);

    void Start(std::chrono::milliseconds delay);
    bool Pending() const { return timer_.isActive(); }

private:
    void Due();

    std::function<bool()> busy_;
    std::function<void()> run_;
    QTimer timer_;
};

} // namespace brikkon
