#pragma once

#include "app/PlayerMessages.h"
#include "components/ModalResult.h"
#include "core/TGlass.h"
#include "shell/GameSession.h"
#include "shell/JoystickPort.h"
#include "shell/input/GamepadPort.h"
#include "shell/TMainForm.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace brikkon::testing {

// Answers the window's questions without a modal loop and records them.
struct FakeMessages : PlayerMessages {
    int answer = mrYes;
    std::vector<MessageBoxMode> asked;
    std::vector<QString> errors;
    int beeps = 0;
    std::function<void()> whileAsking;  // runs inside Ask, e.g. to look at the pause state

    int Ask(MessageBoxMode mode) override
    {
        asked.push_back(mode);
        if (whileAsking)
            whileAsking();
        return answer;
    }
    void Error(const QString& text) override { errors.push_back(text); }
    void Inform(const QString& text) override { errors.push_back(text); }
    void Beep() override { ++beeps; }
};

// A stick the test moves by hand.
struct FakeJoystick : JoystickPort {
    JoystickCapture result = JoystickCapture::Captured;
    JoystickPosition position;
    int captures = 0;
    int releases = 0;

    JoystickCapture Capture() override
    {
        ++captures;
        return result;
    }
    JoystickPosition Read() override { return position; }
    void Release() override { ++releases; }
};

// A gamepad the test holds by hand; none is connected until it sets a state.
struct FakeGamepad : GamepadPort {
    std::optional<PadState> state;
    int polls = 0;

    std::optional<PadState> Poll() override
    {
        ++polls;
        return state;
    }
};

inline void ProcessEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The main window with fake boxes and joystick; `configure` changes the
// settings before the window is built from them, `languageFolder` is where
// it finds its language files (by default none).
class MainFormTest : public ::testing::Test {
protected:
    void Build(const std::function<void(TOptions&)>& configure = {}, const QString& languageFolder = {})
    {
        auto options = std::make_unique<TOptions>();
        options->WindowSize = 0;
        if (configure)
            configure(*options);
        auto messages = std::make_unique<FakeMessages>();
        auto joystick = std::make_unique<FakeJoystick>();
        auto gamepad = std::make_unique<FakeGamepad>();
        boxes = messages.get();
        stick = joystick.get();
        pad = gamepad.get();
        ServiceParts parts;
        parts.Messages = std::move(messages);
        parts.Joystick = std::move(joystick);
        parts.Gamepad = std::move(gamepad);
        parts.Options = std::move(options);
        WindowParts window;
        window.LanguageFolder = languageFolder;
        BuildProgram(std::move(parts), std::move(window));
    }

    void BuildProgram(ServiceParts parts, WindowParts window = {})
    {
        program = std::make_unique<TestProgram>(std::move(parts), std::move(window));
        form = &program->Window;
    }

    // The program's services as the window's helpers see them.
    GameSession& Session() const { return program->Services.Session(); }
    TOptions& Options() const { return program->Services.Options(); }
    MessageTable& Messages() const { return program->Services.Texts(); }
    // The player's well, to set a game up.
    TGlass& Well() const { return SessionAccess::Well(Session()); }

    void ShowActive()
    {
        form->show();
        form->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!form->isActiveWindow() && waited.elapsed() < 2000)
            ProcessEvents();
        ASSERT_TRUE(form->isActiveWindow());
    }

    void StartGame()
    {
        Well().NewGame();
        ASSERT_TRUE(Session().IsPlaying());
    }

    // A key press as the platform delivers it: menu shortcuts first, then
    // the window.
    void Press(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(form, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(form, &release);
    }

    // The window's one control of type W, reached as a player would see it.
    template <class W>
    W& Control() const
    {
        W* control = form->findChild<W*>();
        EXPECT_NE(control, nullptr);
        return *control;
    }

    std::unique_ptr<TestProgram> program;
    TestMainForm* form = nullptr;
    FakeMessages* boxes = nullptr;
    FakeJoystick* stick = nullptr;
    FakeGamepad* pad = nullptr;
};

}  // namespace brikkon::testing
