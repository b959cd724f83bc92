#pragma once

#include "core/Replay.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace brikkon {

// Records the game a well plays (TGlass::SetRecorder). The well reports its
// start, every event that changes it and its end; the recorder stamps each
// event with the play time its clock gives.
class ReplayRecorder {
public:
    // Milliseconds from any fixed point; a clock that stops while the game
    // is paused gives a replay without the pauses.
    using Clock = std::function<std::uint32_t()>;

    explicit ReplayRecorder(Clock clock);

    // A new recording; the one before is dropped unless it was taken.
    void Begin(ReplayStart start);
    // Ignored outside a recording.
    void Record(ReplayEventKind kind, std::uint8_t arg = 0);
    // Ends the recording; Finished() then holds it.
    void Finish(const ReplayResult& result);

    bool Recording() const { return recording_; }
    // The last game that ended, until the next one begins.
    const std::optional<Replay>& Finished() const { return finished_; }
    // When that game ended, in seconds since 1970 (the core keeps no
    // calendar: whoever owns the recorder tells it).
    void StampFinished(std::int64_t recorded)
    {
        if (finished_)
            finished_->Recorded = recorded;
    }

private:
    Clock clock_;
    std::uint32_t startTime_ = 0;
    bool recording_ = false;
    Replay current_;
    std::optional<Replay> finished_;
};

}  // namespace brikkon
