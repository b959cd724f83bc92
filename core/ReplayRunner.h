#pragma once

#include "core/Replay.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace brikkon {

class TGlass;

// How a replay turned out when played to its end.
enum class ReplayVerdict {
    Reached,         // every event applied and the game ended with the recorded result
    Differs,         // the game ended, with another result
    Unfinished,      // the events ran out while the game was still on
    EventsAfterEnd,  // the game had ended before the last event
    BadStart,        // the start cannot be set up (a saved game that does not decode)
    BadEvent,        // an event the rules cannot take (settings out of range)
    OverBudget,      // checking gave up (CheckReplay)
};

// Plays a replay's events on a well one at a time, so the window can show
// them at their pace and a checker can run them flat out. The well should
// have no recorder and timers that do not tick on their own. The replay must
// outlive the runner.
class ReplayRunner {
public:
    ReplayRunner(TGlass& glass, const Replay& replay);

    // Sets the well up as the recorded game began: variant, size, settings,
    // seed, then a new game (with the recorded special mark) or the saved one. False (BadStart) when the
    // start cannot be set up. The well's seed source is given back after.
    bool Start();
    // Applies the next event; false when there is none or the replay broke.
    bool Step();
    // Steps until the events run out or the replay broke.
    void RunToEnd();

    std::size_t Position() const { return next_; }
    bool AtEnd() const;
    // The play time of the next event; the replay's duration at the end.
    std::uint32_t NextTime() const;
    // Known once the events ran out or the replay broke.
    std::optional<ReplayVerdict> Verdict() const { return verdict_; }
    // Where the well stands now.
    ReplayResult Reached() const;

private:
    void Apply(const ReplayEvent& event);
    void Conclude();

    TGlass& glass_;
    const Replay& replay_;
    std::size_t next_ = 0;
    bool started_ = false;
    std::optional<ReplayVerdict> verdict_;
};

// The most events a replay may have to be played at all: by a check within
// the default budget and by the window.
inline constexpr std::size_t MaxReplayEvents = 2'000'000;

// The limits of a check of a replay nobody trusts.
struct ReplayBudget {
    std::size_t maxEvents = MaxReplayEvents;
    std::uint32_t maxCpuMilliseconds = 2000;  // the checking thread's own CPU time
};

struct ReplayCheck {
    ReplayVerdict verdict = ReplayVerdict::BadStart;
    ReplayResult reached{};
};

// Plays the replay headless, as fast as it goes, and compares its end with
// the recorded result.
ReplayCheck CheckReplay(const Replay& replay, const ReplayBudget& budget = {});

}  // namespace brikkon
