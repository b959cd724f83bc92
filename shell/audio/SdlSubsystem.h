#pragma once

#include <cstdint>

namespace brikkon {

// One initialised SDL subsystem (audio or joystick; never video), released on
// destruction. SDL keeps its hands off the signal handlers, so SIGINT and
// SIGTERM still end the program the ordinary way.
class SdlSubsystem {
public:
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool Ready() const { return ready_; }

private:
    std::uint32_t flags_;
    bool ready_;
};

}  // namespace brikkon
