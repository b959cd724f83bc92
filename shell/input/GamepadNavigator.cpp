#include "shell/input/GamepadNavigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <bit>

namespace brikkon {

namespace {

constexpr std::uint32_t Directions =
    PadBit(PadControl::Up) | PadBit(PadControl::Down) | PadBit(PadControl::Left) | PadBit(PadControl::Right);

// The stick pushed past the threshold counts as the d-pad.
std::uint32_t ControlsOf(const PadState& state)
{
    std::uint32_t buttons = state.Buttons;
    if (state.StickX <= -GamepadNavigator::StickThreshold)
        buttons |= PadBit(PadControl::Left);
    if (state.StickX >= GamepadNavigator::StickThreshold)
        buttons |= PadBit(PadControl::Right);
    if (state.StickY <= -GamepadNavigator::StickThreshold)
        buttons |= PadBit(PadControl::Up);
    if (state.StickY >= GamepadNavigator::StickThreshold)
        buttons |= PadBit(PadControl::Down);
    return buttons;
}

constexpr std::array<std::pair<PadControl, int>, 6> Keys{{
    {PadControl::Up, Qt::Key_Up},
    {PadControl::Down, Qt::Key_Down},
    {PadControl::Left, Qt::Key_Left},
    {PadControl::Right, Qt::Key_Right},
    {PadControl::Accept, Qt::Key_Return},
    {PadControl::Cancel, Qt::Key_Escape},
}};

}  // namespace

GamepadNavigator::GamepadNavigator(GamepadPort& port, Host host, QObject* parent)
    : QObject(parent)
    , port_(port)
    , host_(std::move(host))
{
    connect(&timer_, &QTimer::timeout, this, &GamepadNavigator::Poll);
}

void GamepadNavigator::Start()
{
    timer_.start(SearchPeriodMs);
}

void GamepadNavigator::Poll()
{
    const std::optional<PadState> state = port_.Poll();
    timer_.setInterval(state ? PadPeriodMs : SearchPeriodMs);
    const std::uint32_t now = state ? ControlsOf(*state) : 0;
    const std::uint32_t pressed = now & ~held_;
    heldPolls_ = now == held_ ? heldPolls_ + 1 : 0;
    held_ = now;

    const bool menusOpen = QApplication::activePopupWidget() || QApplication::activeModalWidget();
    // Only Start reaches past a game that the pad plays.
    if (!menusOpen && host_.GameOwnsPad()) {
        if (pressed & PadBit(PadControl::Start))
            host_.TogglePause();
        return;
    }
    for (unsigned bit = 0; bit < 8; ++bit)
        if (pressed & (1u << bit))
            Pressed(static_cast<PadControl>(bit), menusOpen);
    // One direction held alone repeats, as a held arrow key does.
    const std::uint32_t direction = now & Directions;
    const bool repeats = heldPolls_ >= RepeatAfterPolls && (heldPolls_ - RepeatAfterPolls) % RepeatEveryPolls == 0;
    if (direction != 0 && (direction & (direction - 1)) == 0 && repeats)
        Pressed(static_cast<PadControl>(std::countr_zero(direction)), menusOpen);
}

void GamepadNavigator::Pressed(PadControl control, bool menusOpen)
{
    for (const auto& [padControl, key] : Keys)
        if (padControl == control) {
            PressKey(key);
            return;
        }
    if (menusOpen)
        return;
    if (control == PadControl::Start && host_.GameRunning())
        host_.TogglePause();
    else
        host_.OpenMenus();
}

QWidget* GamepadNavigator::KeyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    // A dialog that has just opened may not have the focus of the screen
    // yet: its own focus is where its keys go.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

// Posted, not sent: a key that opens a dialog runs its loop after this
// poll has returned.
void GamepadNavigator::PressKey(int key)
{
    QWidget* target = KeyTarget();
    if (target == nullptr)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

}  // namespace brikkon
