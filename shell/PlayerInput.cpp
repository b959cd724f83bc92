#include "shell/PlayerInput.h"

#include "app/KeyCodes.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "shell/JoystickPort.h"
#include "shell/Rounding.h"

#include <algorithm>

namespace brikkon {
namespace {

// -1 (not assigned) must not match key 65535, which is what it reads as
// unsigned.
bool Matches(std::uint16_t key, std::int16_t stored)
{
    return stored >= 0 && key == static_cast<std::uint16_t>(stored);
}

// When one key serves two actions, the first here wins.
constexpr PieceAction MatchOrder[] = {PieceAction::MoveLeft, PieceAction::MoveRight, PieceAction::Rotate,
                                      PieceAction::Down, PieceAction::Drop, PieceAction::RotateBack};

}  // namespace

PlayerInput::PlayerInput(InputGame& game, InputWindow& window, const TOptions& options, const MessageTable& messages,
                         PlayerMessages& boxes, JoystickPort* joystick, QObject* parent)
    : QObject(parent)
    , game_(game)
    , window_(window)
    , options_(options)
    , messages_(messages)
    , boxes_(boxes)
    , joystick_(joystick)
{
    joystickTimer_.setInterval(JoystickPeriodMs);
    connect(&joystickTimer_, &QTimer::timeout, this, &PlayerInput::PollJoystick);
    repeatTimer_.setSingleShot(true);
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &PlayerInput::RepeatTick);
}

bool PlayerInput::MouseMode() const
{
    return options_.Control == 1;
}

bool PlayerInput::JoystickMode() const
{
    return options_.Control == 2;
}

// Mouse and stick steer only the player's own game while it runs: a
// replay's figures are not theirs to move, and the pointer stays free to
// reach the menus.
bool PlayerInput::Steering() const
{
    return game_.IsPlaying() && !game_.Watching() && !game_.PlayerPaused();
}

void PlayerInput::FormKeyDown(std::uint16_t key, bool repeated)
{
    if (Matches(key, options_.PauseKey) && game_.IsPlaying())
        game_.TogglePause();
    if (key == vk::Backspace || key == vk::F12) {
        game_.QuickExit();
        return;
    }
    if (key == vk::Escape)
        game_.RequestStop();
    if (game_.WatchKey(key) || !game_.PieceActive())
        return;

    PieceAction action = PieceAction::None;
    if (options_.UseDefaultKeys != 0)
        action = Cmd(key, true);
    if (action == PieceAction::None)
        action = Cmd(key, false);
    if (action == PieceAction::None)
        return;
    const std::optional<RepeatPace> pace = OwnRepeat(action);
    // The game repeats this key itself: the keyboard's repeats are ignored.
    if (pace && repeated)
        return;
    // The key held before has its due repeats before this one takes over.
    PerformDueRepeats();
    game_.Perform(action);
    if (pace) {
        repeat_.Press(key, action, *pace, game_.PlayTime());
        ScheduleRepeat();
    }
}

void PlayerInput::FormKeyUp(std::uint16_t key, bool repeated)
{
    // The keyboard's repeat comes as a release and a press of a key still
    // held.
    if (repeated)
        return;
    // However late the timer is, a repeat due before the release is made.
    PerformDueRepeats();
    repeat_.Release(key);
    if (!repeat_.Holding())
        repeatTimer_.stop();
}

void PlayerInput::ReleaseKeys()
{
    repeat_.Stop();
    repeatTimer_.stop();
}

std::optional<RepeatPace> PlayerInput::OwnRepeat(PieceAction action) const
{
    switch (action) {
    case PieceAction::MoveLeft:
    case PieceAction::MoveRight:
        if (options_.SidewaysRepeat)
            return RepeatPace{options_.SidewaysRepeatDelay, options_.SidewaysRepeatRate};
        break;
    case PieceAction::Down:
        if (options_.DownRepeat)
            return RepeatPace{options_.DownRepeatDelay, options_.DownRepeatRate};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Repeats fall due on the play clock; while it stands (a pause, the silent
// hold) none does, and the timer looks again after the time still to go.
void PlayerInput::RepeatTick()
{
    if (!game_.IsPlaying() || game_.Watching()) {
        ReleaseKeys();
        return;
    }
    PerformDueRepeats();
    ScheduleRepeat();
}

// Without a held key the play clock is not read: every press comes here.
void PlayerInput::PerformDueRepeats()
{
    if (!repeat_.Holding())
        return;
    for (int due = repeat_.TakeDue(game_.PlayTime()); due > 0; --due)
        if (game_.PieceActive() && !game_.PlayerPaused())
            game_.Perform(repeat_.Action());
}

void PlayerInput::ScheduleRepeat()
{
    if (const std::optional<std::int64_t> next = repeat_.NextDue())
        repeatTimer_.start(static_cast<int>(std::max<std::int64_t>(*next - game_.PlayTime(), 1)));
}

PieceAction PlayerInput::Cmd(std::uint16_t key, bool user) const
{
    const ActionKeys& keys = user ? options_.UserKeys : options_.DefaultKeys;
    for (const PieceAction action : MatchOrder)
        if (Matches(key, keys[action]))
            return action;
    return PieceAction::None;
}

void PlayerInput::MouseMove(int x, int y)
{
    if (!MouseMode() || !Steering())
        return;
    if (LastX == -1 && LastY == -1) {
        LastX = x;
        LastY = y;
        return;
    }
    // The box around the pointer home scales with the window: at a fixed
    // size, the home of the larger windows would lie outside it and every
    // move would only send the pointer home again.
    const float sx = window_.ScaleX();
    const float sy = window_.ScaleY();
    const bool outside = x > 205 * sx || x < 15 * sx || y > 400 * sy || y < 205 * sy;
    if (outside && pointerMovable_) {
        SendPointerHome();
        LastX = -1;
        LastY = -1;
        return;
    }
    PressForDeflection(x, y, options_.Sense);
    LastX = x;
    LastY = y;
}

// Mouse and stick share the rule: sideways beyond sense moves the piece
// sideways, else downwards beyond sense moves it down; upwards does nothing.
bool PlayerInput::PressForDeflection(int x, int y, int sense)
{
    const int d = LastX - x;
    if (d < -sense)
        window_.PressKey(vk::Right);
    else if (d > sense)
        window_.PressKey(vk::Left);
    else if (LastY - y < -sense)
        window_.PressKey(vk::Down);
    else
        return false;
    return true;
}

void PlayerInput::MouseDown(Qt::MouseButton button)
{
    if (!MouseMode() || !Steering())
        return;
    if (options_.ReverseButtons) {
        if (button == Qt::LeftButton)
            button = Qt::RightButton;
        else if (button == Qt::RightButton)
            button = Qt::LeftButton;
    }
    if (button == Qt::LeftButton)
        window_.PressKey(vk::Up);
    else if (button == Qt::RightButton)
        window_.PressKey(vk::Space);
}

void PlayerInput::JoyMove(int x, int y)
{
    if (!JoystickMode() || !Steering())
        return;
    if (LastX == -1 && LastY == -1)
        return;
    if (!PressForDeflection(x, y, options_.joySense))
        LastX = RoundHalfEven(0.4 * x + 0.6 * LastX);
}

void PlayerInput::JoyButtonDown(unsigned buttons)
{
    int a;
    if (buttons & 1u)
        a = 0;
    else if (buttons & 2u)
        a = 1;
    else
        return;
    if (options_.joyReverseButtons)
        a = 1 - a;
    window_.PressKey(a == 0 ? vk::Space : vk::Up);
}

void PlayerInput::Capture()
{
    LastX = -1;
    LastY = -1;
    if (MouseMode()) {
        SendPointerHome();
    } else if (JoystickMode()) {
        const JoystickCapture result = joystick_ ? joystick_->Capture() : JoystickCapture::NoDriver;
        if (result != JoystickCapture::Captured) {
            boxes_.Error(messages_[JoystickCaptureMessage(result)]);
        } else {
            joystickCaptured_ = true;
            const JoystickPosition state = joystick_->Read();
            buttons_ = state.buttons;
            LastX = state.x;
            LastY = state.y;
            joystickTimer_.start();
        }
    } else {
        window_.SetPointerHidden(false);
    }
}

void PlayerInput::Release()
{
    window_.SetPointerHidden(false);
    if (joystickCaptured_) {
        joystickTimer_.stop();
        joystick_->Release();
        joystickCaptured_ = false;
    }
}

void PlayerInput::HaltChanged(bool halted)
{
    if (halted)
        window_.SetPointerHidden(false);
    else if (MouseMode())
        window_.SetPointerHidden(true);
}

// Every poll reports where the stick is, so a stick held to one side repeats
// its move every period and a push just past joySense counts, however small.
void PlayerInput::PollJoystick()
{
    const JoystickPosition state = joystick_->Read();
    JoyMove(state.x, state.y);
    const unsigned pressed = state.buttons & ~buttons_;
    buttons_ = state.buttons;
    if (pressed != 0)
        JoyButtonDown(buttons_);
}

void PlayerInput::SendPointerHome()
{
    pointerMovable_ = window_.MovePointerHome();
}

}  // namespace brikkon
