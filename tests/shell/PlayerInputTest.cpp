/*
 * Drives PlayerInput by hand and checks what reaches the game. Keyboard events come out as actions
 * in the host's performed list, while mouse and joystick come out as virtual key codes in pressed.
 * The tests set options and the host's flags, call the handlers and compare what was recorded, in
 * order. Key repeat and joystick polling run on timers, so their tests also serve the event loop.
 * Mouse and stick are measured against LastX and LastY, so a position must be held before a
 * movement can count.
 */
#include "app/KeyCodes.h"
#include "app/PlayerMessages.h"
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "shell/JoystickPort.h"
#include "shell/PlayerInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace brikkon {
namespace {

// Plays both the game and the window: a test sets the flags to pick a situation and reads the
// lists and counters afterwards.
struct RecordingHost : InputGame, InputWindow {
    bool playing = true;
    bool watching = false;
    bool pieceActive = true;
    bool playerPaused = false;
    bool pointerMovable = true;
    float scale = 1.0f;
    std::vector<std::uint16_t> pressed;
    std::vector<PieceAction> performed;
    int homes = 0;
    int toggles = 0;
    int stops = 0;
    int quickExits = 0;
    bool pointerHidden = false;

    bool IsPlaying() const override { return playing; }
    bool Watching() const override { return watching; }
    bool PieceActive() const override { return pieceActive; }
    bool PlayerPaused() const override { return playerPaused; }
    void TogglePause() override { ++toggles; }
    void QuickExit() override { ++quickExits; }
    bool RequestStop() override
    {
        ++stops;
        return true;
    }
    void Perform(PieceAction action) override { performed.push_back(action); }
    std::int64_t PlayTime() const override { return playTime; }
    std::int64_t playTime = 0;  // the play clock, moved by hand
    bool WatchKey(std::uint16_t) override { return false; }
    void PressKey(std::uint16_t code) override { pressed.push_back(code); }
    void SetPointerHidden(bool hidden) override { pointerHidden = hidden; }
    bool MovePointerHome() override
    {
        ++homes;
        return pointerMovable;
    }
    float ScaleX() const override { return scale; }
    float ScaleY() const override { return scale; }
};

struct FakeErrors : PlayerMessages {
    std::vector<QString> errors;
    int Ask(MessageBoxMode) override { return 0; }
    void Error(const QString& text) override { errors.push_back(text); }
    void Inform(const QString&) override {}
    void Beep() override {}
};

struct HandStick : JoystickPort {
    JoystickCapture result = JoystickCapture::Captured;
    JoystickPosition position;
    JoystickCapture Capture() override { return result; }
    JoystickPosition Read() override { return position; }
    void Release() override {}
};

class PlayerInputTest : public ::testing::Test {
protected:
    // With this sensitivity a 3 px mouse move presses an arrow and a 1 px move does not.
    PlayerInputTest() { options.Sense = 1; }

    RecordingHost host;
    TOptions options;
    MessageTable messages;
    HandStick stick;
    FakeErrors boxes;
    // Declared last, because it is built from the members above and must be destroyed before them.
    // The one host serves as game and as window.
    PlayerInput input{host, host, options, messages, boxes, &stick};
};

TEST_F(PlayerInputTest, CmdFindsTheFirstMatchInTheFixedOrder)
{
    options.UserKeys[PieceAction::MoveLeft] = 65;
    options.UserKeys[PieceAction::Rotate] = 66;
    options.UserKeys[PieceAction::Down] = 66;   // Rotate comes before Down
    options.UserKeys[PieceAction::Drop] = 65;  // Left comes before Drop
    // Cmd looks in one set only: 37 finds nothing among the user's keys, though it is Left by
    // default. 65535 is what -1 becomes in 16 bits, so a comparison after such a cast would
    // wrongly match an unset key.
    options.UserKeys[PieceAction::MoveRight] = -1;
    struct Case {
        std::uint16_t key;
        bool user;
        PieceAction action;
    } cases[] = {
        {65, true, PieceAction::MoveLeft},   {66, true, PieceAction::Rotate},
        {37, true, PieceAction::None},       {65535, true, PieceAction::None},  // -1 never matches
        {37, false, PieceAction::MoveLeft},  {39, false, PieceAction::MoveRight},
        {38, false, PieceAction::Rotate},    {40, false, PieceAction::Down},
        {32, false, PieceAction::Drop},      {65, false, PieceAction::None},
        {90, false, PieceAction::RotateBack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input.Cmd(c.key, c.user), c.action) << c.key << (c.user ? " user" : " default");
}

TEST_F(PlayerInputTest, UserKeysShadowDefaultsOnlyWhenTheUserSetIsInUse)
{
    options.UserKeys[PieceAction::Rotate] = vk::Left;
    // 1 brings the user's keys into play, so Left rotates; Right, given no new meaning here, still
    // moves right. With 0 the same Left moves left again.
    options.UseDefaultKeys = 1;
    input.FormKeyDown(vk::Left);
    input.FormKeyDown(vk::Right);
    options.UseDefaultKeys = 0;
    input.FormKeyDown(vk::Left);
    EXPECT_EQ(host.performed, (std::vector{PieceAction::Rotate, PieceAction::MoveRight, PieceAction::MoveLeft}));
}

TEST_F(PlayerInputTest, TheHandlerServesPauseQuickExitAndEscapeBeforeThePiece)
{
    input.FormKeyDown(vk::P);
    input.FormKeyDown(vk::Escape);
    input.FormKeyDown(vk::F12);
    input.FormKeyDown(vk::Backspace);
    EXPECT_EQ(host.toggles, 1);
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.quickExits, 2);
    EXPECT_TRUE(host.performed.empty());

    host.playing = false;
    host.pieceActive = false;
    input.FormKeyDown(vk::P);
    input.FormKeyDown(vk::Left);
    EXPECT_EQ(host.toggles, 1);
    EXPECT_TRUE(host.performed.empty());
}

// Processes events until the host's moves reach `count`; false at a
// deadline no working timer comes near.
bool WaitForMoves(const RecordingHost& host, std::size_t count)
{
    QElapsedTimer waited;
    waited.start();
    while (host.performed.size() < count && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return host.performed.size() >= count;
}

TEST_F(PlayerInputTest, UnderSystemRepeatTheKeyboardsRepeatsMoveAndReleasesDoNothing)
{
    input.FormKeyDown(vk::Left);
    // The keyboard's repeat arrives as a release and a press flagged true. Both presses move the
    // piece, and neither release adds anything.
    input.FormKeyUp(vk::Left, true);
    input.FormKeyDown(vk::Left, true);
    input.FormKeyUp(vk::Left);
    EXPECT_EQ(host.performed, (std::vector{PieceAction::MoveLeft, PieceAction::MoveLeft}));
}

// The game's own repeat counts on the play clock: a held key's repeats are
// due by play time, however late the timer looks.
TEST_F(PlayerInputTest, TheGamesOwnRepeatIgnoresTheKeyboardsAndRepeatsOnThePlayClock)
{
    options.SidewaysRepeat = true;
    options.SidewaysRepeatDelay = 150;
    options.SidewaysRepeatRate = 30;
    input.FormKeyDown(vk::Left);
    // The flagged press is dropped, as the game's own repeat will supply the moves.
    input.FormKeyDown(vk::Left, true);
    input.FormKeyDown(vk::Down, true);  // the move down keeps the keyboard's repeat
    EXPECT_EQ(host.performed, (std::vector{PieceAction::MoveLeft, PieceAction::Down}));

    host.playTime = 1000;
    // The clock has jumped to 1000, so 850 ms lie past the delay. 0.85 s at 30 repeats a second is
    // 25.5, so 25 repeats are due on top of the two moves already made.
    ASSERT_TRUE(WaitForMoves(host, 2 + 25));
    EXPECT_EQ(std::count(host.performed.begin(), host.performed.end(), PieceAction::MoveLeft), 1 + 25);

    input.FormKeyUp(vk::Left, true);  // the keyboard's own release of a key still held
    input.FormKeyDown(vk::Right);
    // One period is 33.3 ms, so 34 ms past the delay makes one repeat due: 27 moves so far, the
    // press of Right and its repeat are 29.
    host.playTime = 1000 + 150 + 34;
    ASSERT_TRUE(WaitForMoves(host, 27 + 1 + 1));
    EXPECT_EQ(host.performed.back(), PieceAction::MoveRight) << "the last key pressed repeats";
    input.FormKeyUp(vk::Right);
    // By 5000 over a hundred repeats would be due if Right still counted as held. Left must not
    // take over again either.
    host.playTime = 5000;
    QCoreApplication::processEvents();
    EXPECT_EQ(host.performed.size(), 29u) << "released: no more repeats";
}

TEST_F(PlayerInputTest, MouseMovesPressArrowsBeyondTheSensitivity)
{
    options.Control = 1;
    input.MouseMove(100, 300);  // the first event only takes the position
    input.MouseMove(103, 300);  // 3 px right
    input.MouseMove(104, 300);  // 1 px: nothing
    input.MouseMove(104, 280);  // upward: nothing
    input.MouseMove(100, 280);  // 4 px left
    // Counts from 280: the upward move pressed nothing, but its position was taken. Measured from
    // 300, this would still be upward.
    input.MouseMove(100, 283);  // 3 px down
    EXPECT_EQ(host.pressed, (std::vector<std::uint16_t>{vk::Right, vk::Left, vk::Down}));
}

TEST_F(PlayerInputTest, MouseIsIgnoredOutsideMouseModeAndWhilePaused)
{
    input.MouseMove(100, 300);
    input.MouseMove(110, 300);
    options.Control = 1;
    host.playerPaused = true;
    input.MouseMove(100, 300);
    input.MouseMove(110, 300);
    input.MouseDown(Qt::LeftButton);
    EXPECT_TRUE(host.pressed.empty());
}

TEST_F(PlayerInputTest, LeavingTheBoxAroundHomeSendsThePointerHome)
{
    options.Control = 1;
    input.MouseMove(100, 300);
    // 110 px would be a press to the right, but x = 210 lies outside the box. The pointer is sent
    // home instead, and LastX falls back to -1, which means that no position is held.
    input.MouseMove(210, 300);
    EXPECT_EQ(host.homes, 1);
    EXPECT_EQ(input.LastX, -1);
    EXPECT_TRUE(host.pressed.empty());
}

TEST_F(PlayerInputTest, WhileAReplayIsWatchedThePointerAndTheStickAreThePlayers)
{
    options.Control = 1;
    host.watching = true;  // the replay's game runs
    input.MouseMove(100, 300);
    input.MouseMove(210, 300);  // out of the box, towards the menu bar
    input.MouseMove(220, 10);
    input.MouseDown(Qt::LeftButton);
    options.Control = 2;
    // A rest position set by hand, so that 60000 would press Right if no replay were being
    // watched.
    input.LastX = 32768;
    input.LastY = 32768;
    input.JoyMove(60000, 32768);
    EXPECT_EQ(host.homes, 0);
    EXPECT_TRUE(host.pressed.empty());
}

TEST_F(PlayerInputTest, TheBoxGrowsWithTheWindowSoTheLargeWindowsHomeLiesInside)
{
    options.Control = 1;
    host.scale = 1.5f;  // home (195, 457.5) is below the unscaled box
    // Home is (130, 305) times the scale. An unscaled box would send the pointer home here, and
    // the 4 px to the right would be lost.
    input.MouseMove(195, 457);
    input.MouseMove(199, 457);
    EXPECT_EQ(host.homes, 0);
    EXPECT_EQ(host.pressed, (std::vector<std::uint16_t>{vk::Right}));
}

TEST_F(PlayerInputTest, WhereThePointerCannotBeMovedRelativeMotionStillSteers)
{
    options.Control = 1;
    host.pointerMovable = false;
    // Capture tries to send the pointer home and is told that it cannot. From then on x = 500, far
    // outside the box, must not keep the 5 px from counting.
    input.Capture();
    input.MouseMove(500, 100);
    input.MouseMove(505, 100);
    EXPECT_EQ(host.pressed, (std::vector<std::uint16_t>{vk::Right}));
}

TEST_F(PlayerInputTest, MouseButtonsRotateAndDropAndReverseButtonsSwapsThem)
{
    options.Control = 1;
    input.MouseDown(Qt::LeftButton);
    input.MouseDown(Qt::RightButton);
    input.MouseDown(Qt::MiddleButton);
    options.ReverseButtons = true;
    input.MouseDown(Qt::LeftButton);
    input.MouseDown(Qt::RightButton);
    EXPECT_EQ(host.pressed, (std::vector<std::uint16_t>{vk::Up, vk::Space, vk::Space, vk::Up}));
}

TEST_F(PlayerInputTest, AStickHeldRightRepeatsAndTheDeadZoneFollowsTheRestPosition)
{
    options.Control = 2;
    options.joySense = 3000;
    input.LastX = 32768;
    input.LastY = 32768;
    input.JoyMove(60000, 32768);
    // Held 27232 units right of rest, beyond joySense, the stick leaves LastX alone, so the same
    // reading presses again.
    input.JoyMove(60000, 32768);
    input.JoyMove(32768, 40000);  // down
    // 2768 units to the left is within 3000, so LastX moves 0.4 of the way to the reading. Upward
    // motion neither presses a key nor shifts LastY.
    input.JoyMove(30000, 20000);  // dead zone, upward: LastX drifts
    EXPECT_EQ(host.pressed, (std::vector<std::uint16_t>{vk::Right, vk::Right, vk::Down}));
    EXPECT_EQ(input.LastX, 31661);  // 0.4 * 30000 + 0.6 * 32768 = 31660.8
    EXPECT_EQ(input.LastY, 32768);
}

TEST_F(PlayerInputTest, JoyMoveWaitsForACapturedPosition)
{
    options.Control = 2;
    // No Capture came first, so there is no rest position to measure this large push against.
    input.JoyMove(60000, 60000);
    EXPECT_TRUE(host.pressed.empty());
}

TEST_F(PlayerInputTest, JoystickButtonsDropAndRotateAndTheThirdDoesNothing)
{
    input.JoyButtonDown(1u);
    input.JoyButtonDown(2u);
    // Bits 1 and 2 together count as button 1 alone, hence one Space and no Up.
    input.JoyButtonDown(3u);  // button 1 wins
    input.JoyButtonDown(4u);
    options.joyReverseButtons = true;
    input.JoyButtonDown(1u);
    EXPECT_EQ(host.pressed, (std::vector<std::uint16_t>{vk::Space, vk::Up, vk::Space, vk::Up}));
}

TEST_F(PlayerInputTest, AFailedJoystickCaptureIsReportedWithItsMessage)
{
    options.Control = 2;
    stick.result = JoystickCapture::NotConnected;
    input.Capture();
    stick.result = JoystickCapture::NoDriver;
    input.Capture();
    EXPECT_EQ(boxes.errors,
              (std::vector<QString>{messages[MessageId::JoystickNotConnected], messages[MessageId::NoJoystickDriver]}));
}

TEST_F(PlayerInputTest, TheCapturedJoystickIsPolledWhileTheGameRuns)
{
    options.Control = 2;
    stick.position = {32768, 32768, 0};
    input.Capture();
    EXPECT_EQ(input.LastX, 32768);
    stick.position = {65535, 32768, 1};
    QElapsedTimer waited;
    waited.start();
    // Real time passes here, so the stick's count is only a lower bound: one Space and at least
    // two Rights make the three presses asked for below.
    while (waited.elapsed() < 350)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    input.Release();
    ASSERT_GE(host.pressed.size(), 3u);
    // The button counts once, when it goes down; the stick on every poll.
    EXPECT_EQ(std::count(host.pressed.begin(), host.pressed.end(), vk::Space), 1);
    EXPECT_GE(std::count(host.pressed.begin(), host.pressed.end(), vk::Right), 2);
}

TEST_F(PlayerInputTest, EveryPollReportsTheStickSoASmallPushPastASmallSenseCounts)
{
    options.Control = 2;
    options.joySense = 1000;
    stick.position = {32768, 32768, 0};
    input.Capture();
    stick.position = {34500, 32768, 0};  // 1732 units right: past joySense, under 3000
    // Polled by hand with no events served in between, so the number of presses is exact.
    input.PollJoystick();
    input.PollJoystick();
    stick.position = {32768, 34000, 0};
    input.PollJoystick();
    input.Release();
    EXPECT_EQ(host.pressed, (std::vector<std::uint16_t>{vk::Right, vk::Right, vk::Down}));
}

TEST_F(PlayerInputTest, ThePointerHidesOnlyWhileAMouseGameRuns)
{
    options.Control = 1;
    input.HaltChanged(false);
    EXPECT_TRUE(host.pointerHidden);
    input.HaltChanged(true);
    EXPECT_FALSE(host.pointerHidden);
    input.HaltChanged(false);
    // Release must show the pointer even though the game was last reported as running.
    input.Release();
    EXPECT_FALSE(host.pointerHidden);
    options.Control = 0;
    input.HaltChanged(false);
    EXPECT_FALSE(host.pointerHidden);
}

}  // namespace
}  // namespace brikkon
