#pragma once

#include "lang/MessageId.h"

#include <cstdint>
#include <memory>

struct _SDL_Joystick;

namespace brikkon {

class SdlSubsystem;

enum class JoystickCapture { Captured, NoDriver, NotConnected };

// The message that reports a failed capture; MessageId{} (no message) for success.
MessageId JoystickCaptureMessage(JoystickCapture result);

struct JoystickPosition {
    std::uint16_t x = 32768;  // 0 left .. 65535 right
    std::uint16_t y = 32768;  // 0 top .. 65535 bottom
    std::uint32_t buttons = 0;  // bit 0 button 1, bit 1 button 2, ...
};

// Reads the first joystick or gamepad. Only reads the device: the window
// decides what a position means and how often to ask.
class JoystickReader {
public:
    JoystickReader();
    ~JoystickReader();
    JoystickReader(const JoystickReader&) = delete;
    JoystickReader& operator=(const JoystickReader&) = delete;

    // Looks for devices anew each time, so one plugged in later is found.
    JoystickCapture Capture();
    // The stick at rest and no buttons while nothing is captured. A pressed
    // direction pad counts as the stick pushed fully that way.
    JoystickPosition Read();
    void Release();

private:
    std::unique_ptr<SdlSubsystem> joystick_;
    _SDL_Joystick* device_ = nullptr;
};

}  // namespace brikkon
