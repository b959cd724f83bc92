#pragma once

#include "core/Replay.h"
#include "core/ReplayRunner.h"
#include "shell/PlayClock.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace brikkon {

class TGlass;

// A replay shown at its pace: the events reach the well at their recorded
// times, scaled by the speed, from a timer on the window's loop. The well's
// own timers must not tick meanwhile. However many events are due at once,
// one turn of the loop applies at most EventsPerStep of them and lets the
// window paint and answer before the next: the picture may jump, the window
// never stops.
class ReplayPlayback {
public:
    static constexpr int Speeds[] = {1, 2, 4, 8};
    // Far more than a played game has due at once even at the top speed,
    // and done in a few milliseconds.
    static constexpr int EventsPerStep = 1000;

    // `ended` runs once, when the events ran out or the replay broke.
    ReplayPlayback(TGlass& glass, Replay replay, PlayClock::Source source, std::function<void()> ended);

    // Sets the well up as the recorded game began and starts the pace;
    // false when the start cannot be set up or the replay has more events
    // than a check plays (MaxReplayEvents), with the well untouched.
    bool Start();
    // The player's pause or the silent hold: the pace stops.
    void SetPaused(bool paused);
    // One of Speeds; any other value is ignored.
    void SetSpeed(int speed);
    int Speed() const { return clock_.Rate(); }
    // Applies the events due by now, at most EventsPerStep of them, and
    // waits for the next one (at once when more are due).
    void StepDue();

    const Replay& Recording() const { return replay_; }
    const ReplayRunner& Runner() const { return runner_; }
    bool Ended() const { return runner_.Verdict().has_value(); }
    // Play milliseconds reached.
    std::int64_t Position() const { return clock_.Now(); }

private:
    void Schedule();

    Replay replay_;
    ReplayRunner runner_;
    PlayClock clock_;
    QTimer timer_;
    std::function<void()> ended_;
    bool paused_ = false;
};

// The speed a key chooses while watching: the digits 1, 2, 4 and 8 (also on
// the keypad) name one, + and - double and halve the current one; nothing
// for any other key.
std::optional<int> SpeedForKey(std::uint16_t key, int current);

}  // namespace brikkon
