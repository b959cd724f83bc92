#include "core/ReplayRecorder.h"

namespace brikkon {

ReplayRecorder::ReplayRecorder(Clock clock) : clock_(std::move(clock)) {}

void ReplayRecorder::Begin(ReplayStart start)
{
    current_ = Replay{};
    current_.Start = std::move(start);
    // A ten-minute game holds a few thousand events; growing from here
    // keeps the first minutes free of reallocation.
    current_.Events.reserve(4096);
    finished_.reset();
    startTime_ = clock_();
    recording_ = true;
}

void ReplayRecorder::Record(ReplayEventKind kind, std::uint8_t arg)
{
    if (!recording_)
        return;
    const std::uint32_t now = clock_() - startTime_;
    // A clock that went back keeps the times in order rather than breaking the file.
    const std::uint32_t time = current_.Events.empty() || now >= current_.Events.back().time ? now : current_.Events.back().time;
    current_.Events.push_back({time, kind, arg});
}

void ReplayRecorder::Finish(const ReplayResult& result)
{
    if (!recording_)
        return;
    recording_ = false;
    current_.Result = result;
    finished_ = std::move(current_);
    current_ = Replay{};
}

}  // namespace brikkon
