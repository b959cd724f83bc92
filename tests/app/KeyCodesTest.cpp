/*
 * Checks the translation between Qt keys, keyboard positions, stored key codes and the names shown
 * to the player. A key press is first translated by its Qt key; when that yields no code, the
 * native keycode decides by position. The tests take each of these steps alone and then the
 * combination, with 0 meaning that there is no code. Names come from a message table, so they are
 * tested with the default texts and with replaced ones.
 */
#include "app/KeyCodes.h"

#include "lang/MessageTable.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

// One expected translation: the Qt key together with its modifiers gives the code, since the key
// alone can be ambiguous.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    std::uint16_t code;
};

TEST(KeyCodes, QtKeysMapToTheStoredKeyCodes)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // The keypad modifier separates keys that share a Qt key: Key_0 gives 48 on the main block and
    // 96 on the keypad. Arrows do not differ, so Key_Left is 37 with or without it.
    const KeyCase cases[] = {
        {Qt::Key_Left, none, 37},     {Qt::Key_Up, none, 38},         {Qt::Key_Right, none, 39},
        {Qt::Key_Down, none, 40},     {Qt::Key_Space, none, 32},      {Qt::Key_A, none, 65},
        {Qt::Key_P, none, 80},        {Qt::Key_Z, none, 90},          {Qt::Key_0, none, 48},
        {Qt::Key_9, none, 57},        {Qt::Key_0, keypad, 96},        {Qt::Key_9, keypad, 105},
        {Qt::Key_Asterisk, keypad, 106}, {Qt::Key_Plus, keypad, 107}, {Qt::Key_Minus, keypad, 109},
        {Qt::Key_Period, keypad, 110}, {Qt::Key_Slash, keypad, 111},  {Qt::Key_Enter, keypad, 13},
        {Qt::Key_Left, keypad, 37},   {Qt::Key_F1, none, 112},        {Qt::Key_F12, none, 123},
        {Qt::Key_Backspace, none, 8}, {Qt::Key_Tab, none, 9},         {Qt::Key_Return, none, 13},
        {Qt::Key_Shift, none, 16},    {Qt::Key_Control, none, 17},    {Qt::Key_Alt, none, 18},
        {Qt::Key_Pause, none, 19},    {Qt::Key_Escape, none, 27},     {Qt::Key_PageUp, none, 33},
        {Qt::Key_PageDown, none, 34}, {Qt::Key_End, none, 35},        {Qt::Key_Home, none, 36},
        {Qt::Key_Insert, none, 45},   {Qt::Key_Delete, none, 46},     {Qt::Key_Semicolon, none, 186},
        {Qt::Key_Equal, none, 187},   {Qt::Key_Comma, none, 188},     {Qt::Key_Minus, none, 189},
        {Qt::Key_Period, none, 190},  {Qt::Key_Slash, none, 191},     {Qt::Key_QuoteLeft, none, 192},
        {Qt::Key_BracketLeft, none, 219}, {Qt::Key_Backslash, none, 220}, {Qt::Key_BracketRight, none, 221},
        {Qt::Key_Apostrophe, none, 222},
        // A shifted symbol is the key it sits on.
        {Qt::Key_Exclam, Qt::ShiftModifier, 49}, {Qt::Key_Colon, Qt::ShiftModifier, 186},
        {Qt::Key_Question, Qt::ShiftModifier, 191},
        {Qt::Key_unknown, none, 0},   {Qt::Key_VolumeUp, none, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.modifiers), c.code) << "Qt key 0x" << std::hex << c.qtKey;
}

// XKB keycodes of a PC keyboard: the keys a US keyboard labels 1, 0, =, Q,
// P, ], A, `, \, Z, / and the keys beside the block (Escape, left Shift,
// right Shift).
TEST(KeyCodes, APlaceOnTheKeyboardNamesTheKeyAUsKeyboardHasThere)
{
    // The last four entries expect 0, because a position outside the translated block must not be
    // given a neighbour's code.
    const std::pair<std::uint32_t, std::uint16_t> cases[] = {
        {10, 49}, {19, 48}, {21, 187}, {24, 81}, {33, 80}, {35, 221}, {38, 65},
        {49, 192}, {51, 220}, {52, 90}, {61, 191}, {9, 0}, {50, 0}, {62, 0}, {0, 0},
    };
    for (const auto& [keycode, code] : cases)
        EXPECT_EQ(VirtualKeyFromKeycode(keycode), code) << "keycode " << keycode;
}

// The layout is only a label for failure messages; the translation sees just the Qt key and the
// keycode.
struct PressCase {
    const char* layout;
    int qtKey;
    std::uint32_t keycode;
    std::uint16_t code;
};

// A Cyrillic or Greek letter has no code of its own and is taken by its
// place; a key the layout gives a code keeps it, wherever it sits.
TEST(KeyCodes, AKeyPressWithoutACodeOfItsOwnIsTakenByItsPlace)
{
    // Key 0x041F has no code, so keycode 33 decides and gives 80. The Russian layout's period has
    // the code 190 and keeps it, although its position, keycode 61, would give 191.
    const PressCase cases[] = {
        {"ru", 0x041F, 33, 80},             // П on the P key
        {"ua", 0x0424, 38, 65},             // Ф on the A key
        {"gr", 0x03A0, 33, 80},             // Π on the P key
        {"ru", Qt::Key_Period, 61, 190},    // the layout's own '.' on the / key
        {"fr", Qt::Key_A, 24, 65},          // AZERTY's A on the Q key
        {"us", Qt::Key_Left, 113, 37},
        {"ru", 0x041F, 0, 0},               // a platform without keycodes
        {"ru", 0x0416, 200, 0},             // a keycode off the main block
    };
    for (const PressCase& c : cases) {
        // The keycode is passed as the event's native scan code; native virtual key and native
        // modifiers stay 0.
        const QKeyEvent press(QEvent::KeyPress, c.qtKey, Qt::NoModifier, c.keycode, 0, 0);
        EXPECT_EQ(VirtualKeyFromEvent(press), c.code) << c.layout << " key 0x" << std::hex << c.qtKey;
    }
}

TEST(KeyCodes, SyntheticPressesOfTheDefaultKeysComeBackAsTheirCodes)
{
    // Going to a Qt key and back must end at the same code, or a synthetic press would be taken
    // for another key.
    for (std::uint16_t code : {vk::Left, vk::Right, vk::Up, vk::Down, vk::Space, vk::P, vk::F12, vk::Escape})
        EXPECT_EQ(VirtualKeyFromQt(QtKeyFromVirtualKey(code), Qt::NoModifier), code);
    // A code without a Qt key gives Key_unknown, which translates back to 0.
    EXPECT_EQ(QtKeyFromVirtualKey(255), Qt::Key_unknown);
}

TEST(KeyNames, FollowTheirTableAndEveryOtherCodeIsNameless)
{
    const MessageTable english;
    const std::pair<int, const char*> named[] = {
        {8, "Backspace"},   {13, "Enter"},   {32, "Space"},      {33, "PageUp"},     {34, "PageDown"},
        {35, "End"},        {36, "Home"},    {37, "Left Arrow"}, {38, "Up Arrow"},   {39, "Right Arrow"},
        {40, "Down Arrow"}, {45, "Insert"},  {46, "Delete"},     {48, "Key 0"},      {57, "Key 9"},
        {65, "Key A"},      {81, "Key Q"},   {90, "Key Z"},      {96, "NumPad 0"},   {105, "NumPad 9"},
        {112, "F1"},        {123, "F12"},    {192, "~"},
    };
    for (const auto& [code, name] : named) {
        EXPECT_EQ(KeyName(code, english), QString::fromLatin1(name)) << "code " << code;
        EXPECT_TRUE(HasKeyName(code)) << "code " << code;
    }
    // Many of these sit just outside a named range: 47 and 58 around the digits, 64 and 91 around
    // the letters, 95 and 106 around the keypad digits. Others, such as 9, 16 and 27, are codes
    // that Qt keys do translate to and that still have no name.
    for (int code : {-1, 0, 9, 16, 27, 31, 41, 47, 58, 64, 91, 95, 106, 111, 124, 135, 186, 191, 193, 222, 255}) {
        EXPECT_TRUE(KeyName(code, english).isEmpty()) << "code " << code;
        EXPECT_FALSE(HasKeyName(code)) << "code " << code;
    }
}

TEST(KeyNames, SpeakTheLanguageOfTheMessagesAndTheNamelessStayNameless)
{
    MessageTable german;
    german.set(MessageId::KeyLeft, u"Pfeil links"_s);
    german.set(MessageId::KeySpace, u"Leertaste"_s);
    // The placeholder receives the letter or digit itself, not the code: vk::P gives "Taste P",
    // and the digit seven steps after vk::Digit0 gives "Taste 7".
    german.set(MessageId::KeyLetter, u"Taste %1"_s);
    german.set(MessageId::KeyNumPad, u"Ziffernblock %1"_s);
    EXPECT_EQ(KeyName(vk::Left, german), u"Pfeil links"_s);
    EXPECT_EQ(KeyName(vk::Space, german), u"Leertaste"_s);
    EXPECT_EQ(KeyName(vk::P, german), u"Taste P"_s);
    EXPECT_EQ(KeyName(vk::Digit0 + 7, german), u"Taste 7"_s);
    EXPECT_EQ(KeyName(vk::NumPad0 + 5, german), u"Ziffernblock 5"_s);
    // F12 keeps its name although no message was set for it.
    EXPECT_EQ(KeyName(vk::F12, german), u"F12"_s);
    // Escape has a code but no name, and another language must not give it one.
    EXPECT_TRUE(KeyName(vk::Escape, german).isEmpty());
}

}  // namespace
}  // namespace brikkon
