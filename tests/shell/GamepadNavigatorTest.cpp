/*
 * Drives a GamepadNavigator by hand from a scripted pad and checks the keys, pauses and menu
 * openings that come out. A test sets the pad's state, polls the navigator once and runs the event
 * loop, and the focused widget logs the keys it gets. Through callbacks the navigator reads the
 * fixture's two flags and raises its two counters. Repeats are measured in polls, so no test waits
 * on a clock.
 */
#include "shell/input/GamepadNavigator.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace brikkon {
namespace {

class HandPad : public GamepadPort {
public:
    // Empty stands for a pad pulled out. Tests write this directly and the next poll sees it.
    std::optional<PadState> state = PadState{};
    std::optional<PadState> Poll() override { return state; }
};

// Takes the focus and writes down the keys it is given.
class KeyLog : public QWidget {
public:
    KeyLog() { setFocusPolicy(Qt::StrongFocus); }
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class GamepadNavigatorTest : public ::testing::Test {
protected:
    GamepadNavigatorTest()
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        window.setFocus();
        // Activation and focus arrive as events, so they have to be handled before the first key
        // is sent.
        QApplication::processEvents();
    }

    // The pad as it is now, then a look at it and the keys delivered.
    std::vector<int> Poll(std::uint32_t buttons, std::int16_t x = 0, std::int16_t y = 0)
    {
        pad.state = PadState{buttons, x, y};
        // Cleared first, so the result holds this poll's keys alone. The counters are not reset
        // and add up over a test.
        window.keys.clear();
        navigator.Poll();
        QApplication::processEvents();
        return window.keys;
    }

    HandPad pad;
    KeyLog window;
    bool gameOwnsPad = false;
    bool gameRunning = false;
    int pauses = 0;
    int menusOpened = 0;
    // Declared last: members are built in order and destroyed in reverse, so the pad, flags and
    // counters it reaches outlive it.
    GamepadNavigator navigator{pad,
                               {[this] { return gameOwnsPad; }, [this] { return gameRunning; }, [this] { ++pauses; },
                                [this] { ++menusOpened; }}};
};

using Keys = std::vector<int>;

TEST_F(GamepadNavigatorTest, TheDpadTheStickAAndBPressTheArrowsEnterAndEscapeOnce)
{
    ASSERT_EQ(QApplication::focusWidget(), &window);
    struct Case {
        std::uint32_t buttons;
        std::int16_t x, y;
        Keys keys;
    };
    // The threshold itself counts as a push and one less does not, in either sign. Positive y is
    // down.
    const Case cases[] = {
        {PadBit(PadControl::Up), 0, 0, {Qt::Key_Up}},
        {PadBit(PadControl::Down), 0, 0, {Qt::Key_Down}},
        {PadBit(PadControl::Left), 0, 0, {Qt::Key_Left}},
        {PadBit(PadControl::Right), 0, 0, {Qt::Key_Right}},
        {PadBit(PadControl::Accept), 0, 0, {Qt::Key_Return}},
        {PadBit(PadControl::Cancel), 0, 0, {Qt::Key_Escape}},
        {0, 0, GamepadNavigator::StickThreshold, {Qt::Key_Down}},
        {0, -GamepadNavigator::StickThreshold, 0, {Qt::Key_Left}},
        {0, GamepadNavigator::StickThreshold - 1, -(GamepadNavigator::StickThreshold - 1), {}},
        // The stick and the d-pad pushed the same way are one press.
        {PadBit(PadControl::Up), 0, -32768, {Qt::Key_Up}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Poll(c.buttons, c.x, c.y), c.keys) << c.buttons << " " << c.x << "," << c.y;
        // The same state again is no new press. The empty poll after it releases everything, so
        // the next case starts fresh.
        EXPECT_EQ(Poll(c.buttons, c.x, c.y), Keys{}) << "held";
        EXPECT_EQ(Poll(0), Keys{});
    }
    EXPECT_EQ(pauses + menusOpened, 0);
}

TEST_F(GamepadNavigatorTest, AHeldDirectionRepeatsAfterAWhileAsAHeldKeyDoes)
{
    int presses = 0;
    // One poll for the press, RepeatAfterPolls up to the first repeat, then two more repeats
    // RepeatEveryPolls apart.
    const int polls = 1 + GamepadNavigator::RepeatAfterPolls + 2 * GamepadNavigator::RepeatEveryPolls;
    for (int poll = 0; poll < polls; ++poll)
        presses += int(Poll(PadBit(PadControl::Down)).size());
    EXPECT_EQ(presses, 4);  // the press, the first repeat and two more
    // Two directions at once repeat neither.
    Poll(0);
    presses = 0;
    for (int poll = 0; poll < polls; ++poll)
        presses += int(Poll(PadBit(PadControl::Down) | PadBit(PadControl::Left)).size());
    // The first presses of Down and Left, and nothing more over the same number of polls.
    EXPECT_EQ(presses, 2);
}

TEST_F(GamepadNavigatorTest, StartPausesARunningGameAndOtherwiseStartAndBackOpenTheMenus)
{
    Poll(PadBit(PadControl::Start));
    EXPECT_EQ(menusOpened, 1);
    Poll(PadBit(PadControl::Menu));
    EXPECT_EQ(menusOpened, 2);
    gameRunning = true;
    Poll(PadBit(PadControl::Start));
    // Start has to be let go in between, or the second poll would see it still held and pauses
    // would stay at 1.
    Poll(0);
    Poll(PadBit(PadControl::Start));
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(menusOpened, 2);
}

TEST_F(GamepadNavigatorTest, APadPlayingTheGameOnlyPausesIt)
{
    gameRunning = gameOwnsPad = true;
    EXPECT_EQ(Poll(PadBit(PadControl::Down) | PadBit(PadControl::Accept) | PadBit(PadControl::Menu)), Keys{});
    Poll(PadBit(PadControl::Start));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(menusOpened, 0);
    // Paused, the pad is the menus' again; a button held through the change
    // is no new press.
    gameOwnsPad = false;
    // Start is still held from the poll before, so pauses stays at 1. Accept was up in that poll,
    // so it counts as a new press.
    EXPECT_EQ(Poll(PadBit(PadControl::Start) | PadBit(PadControl::Accept)), Keys{Qt::Key_Return});
    EXPECT_EQ(pauses, 1);
}

TEST_F(GamepadNavigatorTest, InAnOpenDialogStartAndBackLeaveTheGameAloneAndTheKeysGoToTheDialog)
{
    gameRunning = true;
    QDialog dialog(&window);
    KeyLog* field = new KeyLog;
    field->setParent(&dialog);
    // exec() blocks in its own event loop, so the steps are queued beforehand and run once the
    // dialog is open.
    QTimer::singleShot(0, &dialog, [&] {
        field->setFocus();
        pad.state = PadState{PadBit(PadControl::Start) | PadBit(PadControl::Menu) | PadBit(PadControl::Right)};
        navigator.Poll();
        // Closing waits for a later turn of the loop, so that keys still queued reach the field
        // first.
        QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
    });
    dialog.exec();
    EXPECT_EQ(field->keys, Keys{Qt::Key_Right});
    EXPECT_EQ(pauses + menusOpened, 0);
}

TEST_F(GamepadNavigatorTest, APadPulledOutReleasesItsButtonsAndTheNextPadPressesAnew)
{
    EXPECT_EQ(Poll(PadBit(PadControl::Accept)), Keys{Qt::Key_Return});
    pad.state.reset();
    // Polled directly, since the fixture's Poll would put a state back. Without this look at the
    // missing pad, Accept would seem held throughout and give no second Return.
    navigator.Poll();
    EXPECT_EQ(Poll(PadBit(PadControl::Accept)), Keys{Qt::Key_Return});
}

}  // namespace
}  // namespace brikkon
