#include "app/KeyCodes.h"

#include "lang/MessageTable.h"

#include <QKeyEvent>

#include <array>
#include <string_view>

namespace brikkon {
namespace {

struct KeyPair {
    int qt;
    std::uint16_t code;
    // The message naming the code for the player, given on one pair of the
    // code; the empty id for a code without a name.
    MessageId name{};
};

// Keys whose codes do not follow from a range. Shifted symbols sit on the key
// of their US layout, because the code names a key, not a character.
constexpr auto Named = std::to_array<KeyPair>({
    {Qt::Key_Backspace, vk::Backspace, MessageId::KeyBackspace}, {Qt::Key_Tab, vk::Tab}, {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Clear, 12},     {Qt::Key_Return, vk::Return, MessageId::KeyEnter}, {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},     {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, vk::Escape}, {Qt::Key_Space, vk::Space, MessageId::KeySpace},
    {Qt::Key_PageUp, vk::PageUp, MessageId::KeyPageUp}, {Qt::Key_PageDown, vk::PageDown, MessageId::KeyPageDown},
    {Qt::Key_End, vk::End, MessageId::KeyEnd}, {Qt::Key_Home, vk::Home, MessageId::KeyHome},
    {Qt::Key_Left, vk::Left, MessageId::KeyLeft}, {Qt::Key_Up, vk::Up, MessageId::KeyUp},
    {Qt::Key_Right, vk::Right, MessageId::KeyRight}, {Qt::Key_Down, vk::Down, MessageId::KeyDown},
    {Qt::Key_Print, 44},     {Qt::Key_Insert, vk::Insert, MessageId::KeyInsert},
    {Qt::Key_Delete, vk::Delete, MessageId::KeyDelete},
    {Qt::Key_Meta, 91},      {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145},
    {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49},   {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},   {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55}, {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},   {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},     {Qt::Key_Comma, 188},    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},  {Qt::Key_Slash, 191},    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, vk::Tilde}, {Qt::Key_AsciiTilde, vk::Tilde}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
});

// The keypad's own keys; with Num Lock off the keypad sends the ordinary
// navigation keys, which the table above already covers.
constexpr auto KeypadOperators = std::to_array<KeyPair>({
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
});

// The four rows of the main block as a US keyboard labels them, by XKB
// keycode (the evdev code + 8, the same on every PC keyboard). Qt's keys of
// these characters are their ASCII codes.
struct KeyRow {
    std::uint32_t firstKeycode;
    std::string_view keys;
};
constexpr auto UsRows = std::to_array<KeyRow>({
    {10, "1234567890-="},
    {24, "QWERTYUIOP[]"},
    {38, "ASDFGHJKL;'`"},
    {51, "\\ZXCVBNM,./"},
});

std::uint16_t Find(const auto& table, int qtKey)
{
    for (const KeyPair& pair : table)
        if (pair.qt == qtKey)
            return pair.code;
    return 0;
}

}  // namespace

std::uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<std::uint16_t>(vk::NumPad0 + (qtKey - Qt::Key_0));
        if (const std::uint16_t code = Find(KeypadOperators, qtKey))
            return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(vk::A + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>(vk::Digit0 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::F1 + (qtKey - Qt::Key_F1));
    return Find(Named, qtKey);
}

std::uint16_t VirtualKeyFromKeycode(std::uint32_t keycode)
{
    for (const KeyRow& row : UsRows)
        if (keycode >= row.firstKeycode && keycode - row.firstKeycode < row.keys.size())
            return VirtualKeyFromQt(row.keys[keycode - row.firstKeycode], Qt::NoModifier);
    return 0;
}

// The layout's own key comes first, so a Latin layout other than US (AZERTY,
// Dvorak) gives the key its label names, and only keys without a code fall
// back to their place.
std::uint16_t VirtualKeyFromEvent(const QKeyEvent& event)
{
    if (const std::uint16_t code = VirtualKeyFromQt(event.key(), event.modifiers()))
        return code;
    return VirtualKeyFromKeycode(event.nativeScanCode());
}

int QtKeyFromVirtualKey(std::uint16_t code)
{
    if (code >= vk::A && code <= vk::A + 25)
        return Qt::Key_A + (code - vk::A);
    if (code >= vk::Digit0 && code <= vk::Digit0 + 9)
        return Qt::Key_0 + (code - vk::Digit0);
    if (code >= vk::F1 && code <= vk::F1 + 23)
        return Qt::Key_F1 + (code - vk::F1);
    for (const KeyPair& pair : Named)
        if (pair.code == code)
            return pair.qt;
    return Qt::Key_unknown;
}

// Only the keys the key list has always named: a stored code of any other key
// shows, and is kept, as no key.
QString KeyName(int code, const MessageTable& messages)
{
    using namespace Qt::StringLiterals;
    if ((code >= vk::Digit0 && code <= vk::Digit0 + 9) || (code >= vk::A && code <= vk::A + 25))
        return messages[MessageId::KeyLetter].arg(QChar(code));
    if (code >= vk::NumPad0 && code <= vk::NumPad0 + 9)
        return messages[MessageId::KeyNumPad].arg(code - vk::NumPad0);
    if (code >= vk::F1 && code <= vk::F12)
        return u"F"_s + QString::number(code - vk::F1 + 1);
    if (code == vk::Tilde)
        return u"~"_s;
    for (const KeyPair& pair : Named)
        if (pair.code == code && pair.name != MessageId{})
            return messages[pair.name];
    return {};
}

bool HasKeyName(int code)
{
    static const MessageTable builtIn;
    return !KeyName(code, builtIn).isEmpty();
}

}  // namespace brikkon
