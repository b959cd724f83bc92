#pragma once

#include <QString>
#include <Qt>

#include <cstdint>

class QKeyEvent;

namespace brikkon {

class MessageTable;

// The program speaks one language of keys: the 16-bit virtual-key codes that
// the settings store and the key tables hold (Left 37, Space 32, P 80, F12 123
// ...). This is the only place that knows Qt's key numbers.
namespace vk {
inline constexpr std::uint16_t Backspace = 8;
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Return = 13;
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Space = 32;
inline constexpr std::uint16_t PageUp = 33;
inline constexpr std::uint16_t PageDown = 34;
inline constexpr std::uint16_t End = 35;
inline constexpr std::uint16_t Home = 36;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
inline constexpr std::uint16_t Insert = 45;
inline constexpr std::uint16_t Delete = 46;
inline constexpr std::uint16_t Digit0 = 48;  // to Digit0 + 9
inline constexpr std::uint16_t A = 65;       // to A + 25
inline constexpr std::uint16_t P = 80;
inline constexpr std::uint16_t Z = 90;
inline constexpr std::uint16_t NumPad0 = 96;  // to NumPad0 + 9
inline constexpr std::uint16_t F1 = 112;      // to F1 + 23
inline constexpr std::uint16_t F12 = 123;
inline constexpr std::uint16_t Tilde = 192;  // the key left of 1 on a US keyboard
}  // namespace vk

// The code of a Qt key, 0 for a key without one. Keypad digits and operators
// have their own codes (96-111), told apart by Qt::KeypadModifier; shifted
// symbols of the US layout give the code of their key ('!' is the 1 key).
std::uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The code of a key press. A key whose character has no code (a Cyrillic or
// Greek letter) is taken by its place on the keyboard: the key where a US
// keyboard has P gives 80 under any layout.
std::uint16_t VirtualKeyFromEvent(const QKeyEvent& event);

// The code of the key at a place on the keyboard, given as the XKB keycode
// that X11 and Wayland report as the native scan code; 0 off the letter,
// digit and punctuation block.
std::uint16_t VirtualKeyFromKeycode(std::uint32_t keycode);

// The Qt key that a synthetic press of code uses; Qt::Key_unknown if none.
int QtKeyFromVirtualKey(std::uint16_t code);

// The name the player sees for a key code in the language of messages
// ("Left Arrow", "Key Q", "NumPad 5", "F12", "~"); empty for every other
// code. Only a key with a name can be given to an action; the settings keep
// the code, never the name.
QString KeyName(int code, const MessageTable& messages);
bool HasKeyName(int code);

}  // namespace brikkon
