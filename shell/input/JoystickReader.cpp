/*
 * Captures the first SDL joystick and turns its axes, hat and buttons into one position on a scale
 * of 0 to 65535. Capture must succeed before Read gives anything but the rest position, and
 * Release undoes it, also before each new capture and on destruction.
 */
#include "shell/input/JoystickReader.h"

#include "shell/audio/SdlSubsystem.h"

#include <SDL.h>

#include <algorithm>

namespace brikkon {

namespace {

std::uint16_t AxisValue(SDL_Joystick* device, int axis)
{
    // A device without this axis reads as centred, 32768, not as pushed to one end.
    if (axis >= SDL_JoystickNumAxes(device))
        return 32768;
    // Shifts SDL's signed range to unsigned: -32768 becomes 0, 0 becomes 32768 and 32767 becomes
    // 65535.
    return static_cast<std::uint16_t>(SDL_JoystickGetAxis(device, axis) + 32768);
}

}  // namespace

MessageId JoystickCaptureMessage(JoystickCapture result)
{
    switch (result) {
    case JoystickCapture::Captured: return MessageId{};
    case JoystickCapture::NoDriver: return MessageId::NoJoystickDriver;
    case JoystickCapture::NotConnected: return MessageId::JoystickNotConnected;
    }
    return MessageId{};
}

// Defined here and not in the header, where SdlSubsystem is only declared and the unique_ptr could
// not destroy it.
JoystickReader::JoystickReader() = default;

JoystickReader::~JoystickReader()
{
    Release();
}

JoystickCapture JoystickReader::Capture()
{
    Release();
    joystick_ = std::make_unique<SdlSubsystem>(SDL_INIT_JOYSTICK);
    if (!joystick_->Ready()) {
        joystick_.reset();
        return JoystickCapture::NoDriver;
    }
    // Nobody pumps SDL's event queue here (Qt runs the loop): the reader
    // polls, so joystick events must not pile up in the queue.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_JoystickUpdate();
    if (SDL_NumJoysticks() > 0)
        device_ = SDL_JoystickOpen(0);
    // With no device the subsystem stays held until the next Release, and Read returns the rest
    // position.
    return device_ != nullptr ? JoystickCapture::Captured : JoystickCapture::NotConnected;
}

JoystickPosition JoystickReader::Read()
{
    JoystickPosition position;
    if (device_ == nullptr)
        return position;
    SDL_JoystickUpdate();
    position.x = AxisValue(device_, 0);
    position.y = AxisValue(device_, 1);
    // The hat overrides the stick one axis at a time: hat left sets x to 0 and leaves y as the
    // stick has it.
    if (SDL_JoystickNumHats(device_) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(device_, 0);
        if (hat & SDL_HAT_LEFT)
            position.x = 0;
        if (hat & SDL_HAT_RIGHT)
            position.x = 65535;
        if (hat & SDL_HAT_UP)
            position.y = 0;
        if (hat & SDL_HAT_DOWN)
            position.y = 65535;
    }
    // The mask has 32 bits, and shifting by 32 or more would be undefined.
    const int buttons = std::min(SDL_JoystickNumButtons(device_), 32);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(device_, i) != 0)
            position.buttons |= 1u << i;
    }
    return position;
}

void JoystickReader::Release()
{
    // The device is closed before the subsystem it was opened under is let go.
    if (device_ != nullptr)
        SDL_JoystickClose(device_);
    device_ = nullptr;
    joystick_.reset();
}

}  // namespace brikkon
