/*
 * Plays a replay by stepping a runner whenever the play clock reaches the next event's time.
 * StepDue applies what is due, then Schedule arms the single-shot timer for the next event, and
 * its timeout leads back to StepDue. Pausing stops both clock and timer, while a speed change only
 * alters the clock's rate and rearms the timer.
 */
#include "shell/ReplayPlayback.h"

#include "app/KeyCodes.h"

#include <algorithm>
#include <iterator>

namespace brikkon {

ReplayPlayback::ReplayPlayback(TGlass& glass, Replay replay, PlayClock::Source source, std::function<void()> ended)
    : replay_(std::move(replay))
    , runner_(glass, replay_)
    , clock_(std::move(source))
    , ended_(std::move(ended))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { StepDue(); });
}

bool ReplayPlayback::Start()
{
    // The event count is tested first, so an oversized replay never reaches the runner.
    if (replay_.Events.size() > MaxReplayEvents || !runner_.Start())
        return false;
    clock_.Reset();
    clock_.SetRunning(!paused_);
    // Events due at time 0 are applied before Start returns; if they finish the replay, the
    // callback runs within this call.
    StepDue();
    return true;
}

void ReplayPlayback::SetPaused(bool paused)
{
    paused_ = paused;
    clock_.SetRunning(!paused && !Ended());
    if (paused)
        timer_.stop();
    else
        StepDue();
}

void ReplayPlayback::SetSpeed(int speed)
{
    if (std::find(std::begin(Speeds), std::end(Speeds), speed) == std::end(Speeds))
        return;
    clock_.SetRate(speed);
    Schedule();
}

void ReplayPlayback::StepDue()
{
    if (Ended() || paused_)
        return;
    const std::int64_t now = clock_.Now();
    // `now` is read once, so events that fall due during the loop wait for the next turn.
    for (int budget = EventsPerStep; budget > 0 && !Ended() && runner_.NextTime() <= now; --budget)
        runner_.Step();
    if (!Ended()) {
        Schedule();
        return;
    }
    clock_.SetRunning(false);
    timer_.stop();
    // Runs once, since later calls return at the Ended() test above.
    if (ended_)
        ended_();
}

void ReplayPlayback::Schedule()
{
    if (Ended() || paused_)
        return;
    // Play time until the next event, 0 when it is overdue. With 10 ms ahead at speed 4 the timer
    // gets (10 + 3) / 4 = 3 ms.
    const std::int64_t ahead = std::max<std::int64_t>(runner_.NextTime() - clock_.Now(), 0);
    // Rounded up: a wake-up before the event is due would only wait again.
    timer_.start(static_cast<int>(std::min<std::int64_t>((ahead + Speed() - 1) / Speed(), 0x7fffffff)));
}

std::optional<int> SpeedForKey(std::uint16_t key, int current)
{
    for (const int speed : ReplayPlayback::Speeds)
        if (key == vk::Digit0 + speed || key == vk::NumPad0 + speed)
            return speed;
    constexpr std::uint16_t plus[] = {187, 107};  // the = key and the keypad's +
    constexpr std::uint16_t minus[] = {189, 109};
    // Clamped to the ends of Speeds: 8 doubled stays 8, and 1 halved gives 0, which is raised to
    // 1.
    if (std::ranges::find(plus, key) != std::end(plus))
        return std::min(current * 2, ReplayPlayback::Speeds[std::size(ReplayPlayback::Speeds) - 1]);
    if (std::ranges::find(minus, key) != std::end(minus))
        return std::max(current / 2, ReplayPlayback::Speeds[0]);
    return std::nullopt;
}

}  // namespace brikkon
