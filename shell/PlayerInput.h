#pragma once

#include "app/ActionKeys.h"
#include "shell/KeyRepeat.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace brikkon {

class JoystickPort;
class MessageTable;
class PlayerMessages;
class TOptions;

// What the input handling needs of the game.
class InputGame {
public:
    virtual ~InputGame() = default;
    // A game runs in the well on screen (a replay's too).
    virtual bool IsPlaying() const = 0;
    // A replay is on in the well (its game may have ended).
    virtual bool Watching() const = 0;
    virtual bool PieceActive() const = 0;
    virtual bool PlayerPaused() const = 0;  // the pause banner is showing
    // The pause key: the player's pause on or off, banner and check mark.
    virtual void TogglePause() = 0;
    virtual void QuickExit() = 0;
    // The stop question; true when the game ended.
    virtual bool RequestStop() = 0;
    virtual void Perform(PieceAction action) = 0;
    // The play clock: milliseconds of play that stand still while the well
    // waits.
    virtual std::int64_t PlayTime() const = 0;
    // While a replay is watched its own keys (the speed) come here; true
    // when the key was one of them.
    virtual bool WatchKey(std::uint16_t key) = 0;
};

// What the input handling needs of the window: the pointer and the keys
// that mouse and stick press.
class InputWindow {
public:
    virtual ~InputWindow() = default;
    // Queues a press and release of the key; it comes back through
    // FormKeyDown after the current handler has returned.
    virtual void PressKey(std::uint16_t code) = 0;
    // Hidden: the pointer is invisible and the window receives every move.
    virtual void SetPointerHidden(bool hidden) = 0;
    // Moves the pointer to the home point; false where the platform does
    // not let programs move the pointer.
    virtual bool MovePointerHome() = 0;
    virtual float ScaleX() const = 0;
    virtual float ScaleY() const = 0;
};

// Keyboard, mouse and joystick control. Mouse and joystick never touch the
// figure: they press the default keys, which take the keyboard's road.
class PlayerInput : public QObject {
    Q_OBJECT
public:
    // The joystick may be null (no joystick support): joystick mode then
    // reports a missing driver.
    PlayerInput(InputGame& game, InputWindow& window, const TOptions& options, const MessageTable& messages,
                PlayerMessages& boxes, JoystickPort* joystick, QObject* parent = nullptr);

    static constexpr int JoystickPeriodMs = 100;

    // `repeated`: the keyboard's own repeat of a held key.
    void FormKeyDown(std::uint16_t key, bool repeated = false);
    void FormKeyUp(std::uint16_t key, bool repeated = false);
    // The window lost the keyboard: no key is held any more.
    void ReleaseKeys();
    PieceAction Cmd(std::uint16_t key, bool user) const;

    // Coordinates of the client area.
    void MouseMove(int x, int y);
    void MouseDown(Qt::MouseButton button);
    void JoyMove(int x, int y);
    void JoyButtonDown(unsigned buttons);

    // At game start and at game over.
    void Capture();
    void Release();
    // The field was suspended or resumed.
    void HaltChanged(bool halted);
    // One poll of the captured stick, every period while a game runs: the
    // position is reported on every poll, a button only as it goes down.
    void PollJoystick();

    int LastX = -1;
    int LastY = -1;

private:
    bool MouseMode() const;
    bool JoystickMode() const;
    bool Steering() const;
    // Presses the arrow for a move from (LastX, LastY) to (x, y); false: none.
    bool PressForDeflection(int x, int y, int sense);
    void SendPointerHome();
    // The pace the game repeats the action's key at itself; nothing where
    // the keyboard's own repeat serves.
    std::optional<RepeatPace> OwnRepeat(PieceAction action) const;
    void RepeatTick();
    void PerformDueRepeats();
    void ScheduleRepeat();

    InputGame& game_;
    InputWindow& window_;
    const TOptions& options_;
    const MessageTable& messages_;
    PlayerMessages& boxes_;
    JoystickPort* joystick_;
    QTimer joystickTimer_;
    KeyRepeat repeat_;
    QTimer repeatTimer_;
    bool joystickCaptured_ = false;
    bool pointerMovable_ = true;
    unsigned buttons_ = 0;
};

}  // namespace brikkon
