/*
 * Plugs virtual devices into SDL and checks what a JoystickReader makes of them: whether a capture
 * finds one, and how axes, buttons and hat become one position. Readings follow the device only
 * between a successful Capture and Release. The last test stands apart and checks the process's
 * signal handling while SDL subsystems are up.
 */
#include "shell/input/JoystickReader.h"

#include "VirtualJoystick.h"
#include "shell/audio/SdlSubsystem.h"

#include <SDL.h>

#include <csignal>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// Two axes, four buttons and a direction pad.
class SmallPad : public VirtualJoystick {
public:
    SmallPad() : VirtualJoystick(2, 4, 1) {}
};

class Joystick : public VirtualJoystickTest {
protected:
    JoystickReader reader;
};

TEST_F(Joystick, CaptureWithoutDeviceReportsNotConnectedAndFindsOnePluggedInLater)
{
    EXPECT_EQ(reader.Capture(), JoystickCapture::NotConnected);
    EXPECT_EQ(JoystickCaptureMessage(JoystickCapture::NotConnected), MessageId::JoystickNotConnected);
    EXPECT_EQ(JoystickCaptureMessage(JoystickCapture::NoDriver), MessageId::NoJoystickDriver);
    const JoystickPosition idle = reader.Read();
    // The middle of 0 to 65535, so a missing stick reads as centred; 0 would be a full push left.
    EXPECT_EQ(idle.x, 32768);
    EXPECT_EQ(idle.buttons, 0u);

    SmallPad pad;
    ASSERT_TRUE(pad.Ready());
    // The same reader tries again, so a failed capture must not be final.
    EXPECT_EQ(reader.Capture(), JoystickCapture::Captured);
    EXPECT_EQ(JoystickCaptureMessage(JoystickCapture::Captured), MessageId{});
}

TEST_F(Joystick, ReadMapsAxesToUnsigned16BitsAndButtonsToBits)
{
    SmallPad pad;
    ASSERT_TRUE(pad.Ready());
    ASSERT_EQ(reader.Capture(), JoystickCapture::Captured);

    pad.Axis(0, SDL_JOYSTICK_AXIS_MIN);
    pad.Axis(1, SDL_JOYSTICK_AXIS_MAX);
    pad.Button(1, true);
    JoystickPosition p = reader.Read();
    // SDL's axes run from -32768 to 32767 and are shifted up by 32768, so -32768 gives 0 and a
    // centred 0 gives 32768.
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
    // Button n is bit n: 0 and 2 are down, and the released 1 has cleared its bit.
    EXPECT_EQ(p.buttons, 0b101u);

    pad.Hat(SDL_HAT_RIGHTUP);
    p = reader.Read();
    // The axes are still centred, so the full deflection comes from the hat alone.
    EXPECT_EQ(p.x, 65535);
    EXPECT_EQ(p.y, 0);

    reader.Release();
    // Buttons 0 and 2 are still down on the device; the released reader no longer reports them.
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
        // With a null new action, sigaction only reports the handler in place.
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

}  // namespace
}  // namespace brikkon
