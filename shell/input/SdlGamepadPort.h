#pragma once

#include "shell/input/GamepadPort.h"

#include <memory>

struct _SDL_GameController;

namespace brikkon {

class SdlSubsystem;

// The first of SDL's game controllers (a pad SDL has a mapping for). SDL
// starts at the first poll, not with the program; a pad that goes away is
// closed and the next one connected is taken.
class SdlGamepadPort final : public GamepadPort {
public:
    SdlGamepadPort();
    ~SdlGamepadPort() override;
    SdlGamepadPort(const SdlGamepadPort&) = delete;
    SdlGamepadPort& operator=(const SdlGamepadPort&) = delete;

    std::optional<PadState> Poll() override;

private:
    void Close();

    std::unique_ptr<SdlSubsystem> controllers_;  // made at the first poll
    _SDL_GameController* pad_ = nullptr;
};

}  // namespace brikkon
