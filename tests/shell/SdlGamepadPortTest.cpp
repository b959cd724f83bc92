/*
 * Checks that SdlGamepadPort follows a pad as it is plugged in and pulled out, and turns SDL's
 * mapping into a PadState. A virtual joystick is driven by hand, and Poll is called after each
 * round of changes. Poll returns nothing without a pad, otherwise the buttons held and the stick's
 * position.
 */
#include "shell/input/SdlGamepadPort.h"

#include "VirtualJoystick.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

// Every button and axis of SDL's game-controller mapping, in its order.
class FullPad : public VirtualJoystick {
public:
    FullPad() : VirtualJoystick(SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0) {}
};

class SdlGamepadPortTest : public VirtualJoystickTest {
protected:
    SdlGamepadPort port;
};

TEST_F(SdlGamepadPortTest, APadPluggedInIsReadByItsMappingAndOnePulledOutIsForgotten)
{
    EXPECT_FALSE(port.Poll());
    // The second round shows that the port, which outlives both pads, takes up a new one after the
    // first is gone.
    for (int plugged = 0; plugged < 2; ++plugged) {
        FullPad pad;
        ASSERT_TRUE(pad.Ready());
        std::optional<PadState> state = port.Poll();
        ASSERT_TRUE(state) << "plugged in " << plugged + 1 << " times";
        EXPECT_EQ(state->Buttons, 0u);

        pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        pad.Button(SDL_CONTROLLER_BUTTON_A, true);
        pad.Button(SDL_CONTROLLER_BUTTON_START, true);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
        state = port.Poll();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->Buttons, PadBit(PadControl::Down) | PadBit(PadControl::Accept) | PadBit(PadControl::Start));
        EXPECT_EQ(state->StickX, -20000);
        EXPECT_EQ(state->StickY, 30000);

        // Down and Start stay pressed, so they must still be in the mask: it holds the current
        // state, not the changes.
        pad.Button(SDL_CONTROLLER_BUTTON_A, false);
        pad.Button(SDL_CONTROLLER_BUTTON_B, true);
        pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
        state = port.Poll();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->Buttons, PadBit(PadControl::Down) | PadBit(PadControl::Cancel) | PadBit(PadControl::Start) |
                                      PadBit(PadControl::Menu));

        pad.Unplug();
        EXPECT_FALSE(port.Poll());
    }
}

}  // namespace
}  // namespace brikkon
