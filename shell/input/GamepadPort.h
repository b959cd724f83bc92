#pragma once

#include <cstdint>
#include <optional>

namespace brikkon {

// The controls of a gamepad that the menus and dialogs use, as bits of
// PadState::Buttons.
enum class PadControl : std::uint8_t { Up, Down, Left, Right, Accept, Cancel, Start, Menu };

constexpr std::uint32_t PadBit(PadControl control)
{
    return 1u << static_cast<unsigned>(control);
}

// A gamepad's controls as the game-controller mapping names them: the
// d-pad, A (Accept), B (Cancel), Start and Back (Menu), and the left stick.
struct PadState {
    std::uint32_t Buttons = 0;
    std::int16_t StickX = 0;  // -32768 left .. 32767 right
    std::int16_t StickY = 0;  // -32768 up .. 32767 down
};

// The first gamepad connected: SDL's game controllers, or a pad that a
// test moves by hand.
class GamepadPort {
public:
    virtual ~GamepadPort() = default;
    // The pad's state now; nothing while no pad is connected. Pads plugged
    // in or pulled out since the last call are noticed here.
    virtual std::optional<PadState> Poll() = 0;
};

}  // namespace brikkon
