#pragma once

#include "shell/input/GamepadPort.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace brikkon {

// A gamepad in the menus and dialogs: the d-pad or the left stick press the
// arrow keys, A presses Enter and B Escape, for whatever has the keyboard
// focus or the open menu; Start pauses a running game (or, without one,
// opens the menus, as Back always does). A held direction repeats. While the
// game owns the pad (the joystick plays it) only Start is the menus'.
class GamepadNavigator : public QObject {
    Q_OBJECT
public:
    // What the navigator needs of the program.
    struct Host {
        // The pad plays the game now: no direction or button reaches a menu.
        std::function<bool()> GameOwnsPad;
        std::function<bool()> GameRunning;
        std::function<void()> TogglePause;
        // Opens the menu bar's first menu.
        std::function<void()> OpenMenus;
    };

    // Polls fast while a pad is connected, and seldom while none is.
    static constexpr int PadPeriodMs = 30;
    static constexpr int SearchPeriodMs = 500;
    // A held direction repeats after this many polls, then every few.
    static constexpr int RepeatAfterPolls = 12;
    static constexpr int RepeatEveryPolls = 4;
    // How far the stick must be pushed to count as a direction.
    static constexpr int StickThreshold = 16384;

    GamepadNavigator(GamepadPort& port, Host host, QObject* parent = nullptr);

    // Starts the polling; no poll before, so SDL waits for the first one.
    void Start();
    // One look at the pad.
    void Poll();

    // Where a key goes: the open menu, else the open dialog's focus, else
    // the focus, else the window in front; none while the program is not in
    // front.
    static QWidget* KeyTarget();

private:
    void Pressed(PadControl control, bool menusOpen);
    static void PressKey(int key);

    GamepadPort& port_;
    Host host_;
    QTimer timer_;
    std::uint32_t held_ = 0;
    int heldPolls_ = 0;
};

}  // namespace brikkon
