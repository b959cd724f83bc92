#pragma once

#include "shell/audio/SdlSubsystem.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace brikkon {

// A virtual gamepad that SDL reports as plugged in until it is unplugged
// (or goes out of scope). Needs SDL's joystick subsystem alive.
class VirtualJoystick {
public:
    VirtualJoystick(int axes, int buttons, int hats)
    {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
        handle_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    }
    ~VirtualJoystick() { Unplug(); }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    bool Ready() const { return handle_ != nullptr; }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(handle_, axis, value); }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(handle_, button, down ? 1 : 0); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(handle_, 0, value); }
    void Unplug()
    {
        if (handle_ != nullptr)
            SDL_JoystickClose(handle_);
        if (index_ >= 0)
            SDL_JoystickDetachVirtual(index_);
        handle_ = nullptr;
        index_ = -1;
    }

private:
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

// SDL with its game controllers and joysticks, and no real device
// connected, for as long as the test: the virtual devices live as long.
class VirtualJoystickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sdl.Ready());
        if (SDL_NumJoysticks() > 0)
            GTEST_SKIP() << "a real joystick is connected";
    }

    SdlSubsystem sdl{SDL_INIT_GAMECONTROLLER};
};

}  // namespace brikkon
