#include "shell/input/JoystickReader.h"

#include "shell/audio/SdlSubsystem.h"

#include <SDL.h>

#include <csignal>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// A virtual gamepad: two axes, four buttons and a direction pad.
class VirtualJoystick {
public:
    VirtualJoystick()
    {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
        handle_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    }
    ~VirtualJoystick()
    {
        if (handle_ != nullptr)
            SDL_JoystickClose(handle_);
        if (index_ >= 0)
            SDL_JoystickDetachVirtual(index_);
    }
    bool Ready() const { return handle_ != nullptr; }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(handle_, axis, value); }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(handle_, button, down ? 1 : 0); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(handle_, 0, value); }

private:
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

class Joystick : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sdl.Ready());
        if (SDL_NumJoysticks() > 0)
            GTEST_SKIP() << "a real joystick is connected";
    }
    // Keeps the subsystem, and with it the virtual devices, alive across captures.
    SdlSubsystem sdl{SDL_INIT_JOYSTICK};
    JoystickReader reader;
};

TEST_F(Joystick, CaptureWithoutDeviceReportsNotConnectedAndFindsOnePluggedInLater)
{
    EXPECT_EQ(reader.Capture(), JoystickCapture::NotConnected);
    EXPECT_EQ(JoystickCaptureMessage(JoystickCapture::NotConnected), MessageId::JoystickNotConnected);
    EXPECT_EQ(JoystickCaptureMessage(JoystickCapture::NoDriver), MessageId::NoJoystickDriver);
    const JoystickPosition idle = reader.Read();
    EXPECT_EQ(idle.x, 32768);
    EXPECT_EQ(idle.buttons, 0u);

    VirtualJoystick pad;
    ASSERT_TRUE(pad.Ready());
    EXPECT_EQ(reader.Capture(), JoystickCapture::Captured);
    EXPECT_EQ(JoystickCaptureMessage(JoystickCapture::Captured), MessageId{});
}

TEST_F(Joystick, ReadMapsAxesToUnsigned16BitsAndButtonsToBits)
{
    VirtualJoystick pad;
    ASSERT_TRUE(pad.Ready());
    ASSERT_EQ(reader.Capture(), JoystickCapture::Captured);

    pad.Axis(0, SDL_JOYSTICK_AXIS_MIN);
    pad.Axis(1, SDL_JOYSTICK_AXIS_MAX);
    pad.Button(1, true);
    JoystickPosition p = reader.Read();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 65535);
    EXPECT_EQ(p.buttons, 0b10u);

    pad.Axis(0, 0);
    pad.Axis(1, 0);
    pad.Button(0, true);
    pad.Button(1, false);
    pad.Button(2, true);
    p = reader.Read();
    EXPECT_EQ(p.x, 32768);
    EXPECT_EQ(p.y, 32768);
    EXPECT_EQ(p.buttons, 0b101u);

    pad.Hat(SDL_HAT_RIGHTUP);
    p = reader.Read();
    EXPECT_EQ(p.x, 65535);
    EXPECT_EQ(p.y, 0);

    reader.Release();
    EXPECT_EQ(reader.Read().buttons, 0u);
}

TEST(SdlSubsystems, LeaveTheSignalHandlersSoSigtermAndSigintStillEndTheProgram)
{
    // The joystick brings SDL's event subsystem, which would otherwise catch both.
    SdlSubsystem joystick(SDL_INIT_JOYSTICK);
    SdlSubsystem audio(SDL_INIT_AUDIO);
    ASSERT_TRUE(joystick.Ready());
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

}  // namespace
}  // namespace brikkon
