/*
 * Gives the state of one SDL game controller per poll, as menu control bits and raw left-stick
 * values. Each poll goes through the same steps: start SDL once, refresh the devices, drop a pad
 * that has gone, look for another if none is open, then read it. The open pad is kept between
 * polls.
 */
#include "shell/input/SdlGamepadPort.h"

#include "shell/audio/SdlSubsystem.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace brikkon {

namespace {

constexpr std::array<std::pair<SDL_GameControllerButton, PadControl>, 8> Buttons{{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::Right},
    {SDL_CONTROLLER_BUTTON_A, PadControl::Accept},
    {SDL_CONTROLLER_BUTTON_B, PadControl::Cancel},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::Menu},
}};

}  // namespace

SdlGamepadPort::SdlGamepadPort() = default;

SdlGamepadPort::~SdlGamepadPort()
{
    // The body runs before the members are destroyed, so the pad is closed while the controller
    // subsystem is still held.
    Close();
}

void SdlGamepadPort::Close()
{
    if (pad_ != nullptr)
        SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

std::optional<PadState> SdlGamepadPort::Poll()
{
    if (!controllers_) {
        // Kept even if SDL does not start, so later polls do not try to create it again.
        controllers_ = std::make_unique<SdlSubsystem>(SDL_INIT_GAMECONTROLLER);
        // Nobody pumps SDL's event queue (Qt runs the loop): the port polls,
        // so no events may pile up in the queue.
        SDL_GameControllerEventState(SDL_IGNORE);
        // Game controllers are built on SDL's joysticks, which queue events of their own, so both
        // kinds are turned off.
        SDL_JoystickEventState(SDL_IGNORE);
    }
    if (!controllers_->Ready())
        return std::nullopt;
    // Also finds the pads plugged in and out since the last poll.
    SDL_GameControllerUpdate();
    // Done before the search, so a replacement already plugged in is opened in this same poll.
    if (pad_ != nullptr && SDL_GameControllerGetAttached(pad_) != SDL_TRUE)
        Close();
    // The search runs only while no pad is open. A controller that fails to open leaves pad_ null,
    // and the loop goes on to the next index.
    for (int index = 0; pad_ == nullptr && index < SDL_NumJoysticks(); ++index)
        if (SDL_IsGameController(index) == SDL_TRUE)
            pad_ = SDL_GameControllerOpen(index);
    if (pad_ == nullptr)
        return std::nullopt;
    PadState state;
    for (const auto& [button, control] : Buttons)
        if (SDL_GameControllerGetButton(pad_, button) != 0)
            state.Buttons |= PadBit(control);
    // Passed on without a dead zone; GamepadNavigator applies its own threshold to these values.
    state.StickX = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    state.StickY = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
    return state;
}

}  // namespace brikkon
