/*
 * Sends key presses and mouse moves to a real main window and checks the figure, the pause state,
 * the banners and the menu items afterwards. Build comes first in each test, because the window,
 * the session and the fake boxes exist only after it and the key settings go in before the window
 * is made. Press delivers its events at once, so a key's effect on the figure can be read on the
 * next line, while mouse input and paints need ProcessEvents. Columns are compared with one read
 * just before, not with fixed numbers.
 */
#include "MainFormFixture.h"

#include "core/Shape.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"
#include "shell/MainMenu.h"
#include "shell/ShadowLabel.h"

#include <QAction>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

class MainFormKeys : public MainFormTest {
protected:
    int FigureX() const { return Session().Glass().FigureX(); }

    // A figure that looks different after a turn, so that a turn shows.
    void DropUntilAsymmetricFigure()
    {
        // Each round gives up the current figure with Space and runs the tick by hand, so the
        // search needs no timer. The limit of 20 turns a long run of symmetric figures into a
        // failure instead of an endless loop.
        for (int i = 0; i < 20; ++i) {
            const Shape mask = Session().Glass().Figure()->Mask();
            if (RotatedCounterClockwise(mask) != mask)
                return;
            Press(Qt::Key_Space);
            Well().DropReadyTick();
            ASSERT_TRUE(Session().IsPlaying());
        }
        FAIL() << "no asymmetric figure came";
    }
};

TEST_F(MainFormKeys, AUserKeyWorksBesideTheDefaultKeys)
{
    // User keys are stored as key codes, not as Qt key values. For A both are 65, but the Left
    // arrow is 37 here and a different number in Qt, so the window has to convert.
    Build([](TOptions& o) {
        o.UseDefaultKeys = 1;
        o.UserKeys[PieceAction::MoveLeft] = 65;
    });
    StartGame();
    const int x = FigureX();
    Press(Qt::Key_A);
    EXPECT_EQ(FigureX(), x - 1);
    Press(Qt::Key_Left);
    EXPECT_EQ(FigureX(), x - 2);
    Press(Qt::Key_Right);
    EXPECT_EQ(FigureX(), x - 1);
}

TEST_F(MainFormKeys, AUserKeyShadowsTheDefaultMeaningOfItsKey)
{
    Build([](TOptions& o) {
        o.UseDefaultKeys = 1;
        o.UserKeys[PieceAction::Rotate] = 37;  // the Left arrow turns
    });
    StartGame();
    // With a symmetric figure the last check would hold even if the key did nothing.
    DropUntilAsymmetricFigure();
    const int x = FigureX();
    const Shape before = Session().Glass().Figure()->Mask();
    Press(Qt::Key_Left);
    EXPECT_EQ(FigureX(), x);
    EXPECT_EQ(Session().Glass().Figure()->Mask(), RotatedCounterClockwise(before));
}

TEST_F(MainFormKeys, WithTheDefaultKeySetUserKeysDoNothing)
{
    // Zero means the default set alone and one adds the user keys to it, so the setting for A is
    // present but must be ignored.
    Build([](TOptions& o) {
        o.UseDefaultKeys = 0;
        o.UserKeys[PieceAction::MoveLeft] = 65;
    });
    StartGame();
    const int x = FigureX();
    Press(Qt::Key_A);
    EXPECT_EQ(FigureX(), x);
}

TEST_F(MainFormKeys, EveryAutoRepeatMovesThePieceAgain)
{
    Build();
    StartGame();
    const int x = FigureX();
    // The third argument marks each press as an auto-repeat. Three of them must move the piece
    // three columns, so repeats are neither dropped nor merged.
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Left, Qt::NoModifier, true);
    EXPECT_EQ(FigureX(), x - 3);
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint and 0 for other events. Returning false lets the event
        // go on, so the watched widget still draws itself.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(MainFormKeys, AMoveRightAfterAPaintIsPaintedWithoutWaitingForTheRefresh)
{
    Build();
    form->show();
    StartGame();
    PaintCounter counter;
    Control<FieldView>().installEventFilter(&counter);
    QElapsedTimer waited;
    waited.start();
    // The first paint has to be over before counting starts, or it could be taken for the answer
    // to a key. The time limit keeps a window that never paints from hanging the test.
    while (counter.paints == 0 && waited.elapsed() < 5000)
        ProcessEvents();
    ASSERT_GT(counter.paints, 0);

    // Left, Right, Left keeps the piece within one column of its start. One round of event
    // processing follows each key, with no waiting, so the paint has to come from the move itself.
    for (const int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left}) {
        const int before = counter.paints;
        Press(key);
        ProcessEvents();
        EXPECT_GT(counter.paints, before) << "key " << key;
    }
}

TEST_F(MainFormKeys, PPausesAndResumesAGameAndDoesNothingWithoutOne)
{
    Build();
    Press(Qt::Key_P);
    EXPECT_FALSE(Session().Halted());
    EXPECT_TRUE(form->Screen().Banner(WellBanner::Pause).isHidden());

    StartGame();
    Press(Qt::Key_P);
    EXPECT_TRUE(Session().Halted());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Pause).isHidden());
    EXPECT_TRUE(form->MenuItems().PauseMenuItem->isChecked());
    EXPECT_FALSE(Session().PieceActive());
    // The figure is still there during a pause, so its column can be read, but a move key must not
    // change it.
    const int x = FigureX();
    Press(Qt::Key_Left);
    EXPECT_EQ(FigureX(), x);

    Press(Qt::Key_P);
    EXPECT_FALSE(Session().Halted());
    EXPECT_TRUE(form->Screen().Banner(WellBanner::Pause).isHidden());
    EXPECT_FALSE(form->MenuItems().PauseMenuItem->isChecked());
    EXPECT_TRUE(Session().PieceActive());
}

TEST_F(MainFormKeys, EscapeAsksAndARefusalKeepsThePauseStateOfThePlayer)
{
    Build();
    StartGame();
    boxes->answer = mrCancel;
    bool pausedWhileAsking = false;
    // The hold lasts only while the question is open, so it has to be looked at from inside Ask.
    // After the refusal the piece is active again.
    boxes->whileAsking = [&] { pausedWhileAsking = Session().Halted(); };
    Press(Qt::Key_Escape);
    EXPECT_EQ(boxes->asked, std::vector<MessageBoxMode>{MessageBoxMode::StopPlaying});
    EXPECT_TRUE(pausedWhileAsking);
    EXPECT_TRUE(Session().IsPlaying());
    EXPECT_TRUE(Session().PieceActive());

    // Now the player has paused before Escape. The refused question must give back that pause, not
    // simply resume the game.
    Press(Qt::Key_P);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(Session().Halted());
    EXPECT_FALSE(Session().PieceActive());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Pause).isHidden());
}

TEST_F(MainFormKeys, EscapeAnsweredWithOkEndsTheGameAsAGameOver)
{
    Build();
    StartGame();
    boxes->answer = mrYes;
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Session().IsPlaying());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::GameOver).isHidden());
    // No game is left to stop, so the second Escape must not add a question to the one already
    // recorded.
    Press(Qt::Key_Escape);
    EXPECT_EQ(boxes->asked.size(), 1u);
}

// The stop question holds the game while it asks; the next game must not
// inherit that hold as if it were the player's pause.
TEST_F(MainFormKeys, TheFirstPAfterAStoppedGamePausesTheNextOne)
{
    Build();
    StartGame();
    boxes->answer = mrYes;
    Press(Qt::Key_Escape);
    ASSERT_FALSE(Session().IsPlaying());
    StartGame();
    Press(Qt::Key_P);
    EXPECT_TRUE(Session().PlayerPaused());
    EXPECT_FALSE(Session().PieceActive());
}

TEST_F(MainFormKeys, F2StartsAndStopsThroughItsMenuCommand)
{
    Build();
    // F2 is a menu shortcut, and Qt matches shortcuts only for the active window.
    ShowActive();
    Press(Qt::Key_F2);
    EXPECT_TRUE(Session().IsPlaying());
    boxes->answer = mrYes;
    Press(Qt::Key_F2);
    EXPECT_EQ(boxes->asked, std::vector<MessageBoxMode>{MessageBoxMode::StopPlaying});
    EXPECT_FALSE(Session().IsPlaying());
}

TEST_F(MainFormKeys, F3PausesOnlyWhileAGameRuns)
{
    Build();
    ShowActive();
    Press(Qt::Key_F3);
    EXPECT_FALSE(Session().Halted());
    form->MenuItems().NewGameMenuItem->trigger();
    Press(Qt::Key_F3);
    EXPECT_TRUE(Session().Halted());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Pause).isHidden());
}

TEST_F(MainFormKeys, AnEnabledShortcutIsServedAndNeverReachesThePiece)
{
    // The same key has two meanings here. The unchanged column shows that the user key was not
    // served, and the option being off shows that the menu command was.
    Build([](TOptions& o) {
        o.UseDefaultKeys = 1;
        o.UserKeys[PieceAction::MoveLeft] = 116;  // F5, Show Next Figure
    });
    ShowActive();
    StartGame();
    const int x = FigureX();
    Press(Qt::Key_F5);
    EXPECT_EQ(FigureX(), x);
    EXPECT_FALSE(Options().ShowNextFigure);
}

TEST_F(MainFormKeys, ADisabledCommandsShortcutPassesOnAsAKey)
{
    // Since the disabled command does not take F9, the press goes on to the key handler, which
    // finds code 120 among the user keys.
    Build([](TOptions& o) {
        o.UseDefaultKeys = 1;
        o.UserKeys[PieceAction::MoveLeft] = 120;  // F9, Dimensions, disabled during a game
    });
    ShowActive();
    StartGame();
    const int x = FigureX();
    Press(Qt::Key_F9);
    EXPECT_EQ(FigureX(), x - 1);
}

TEST_F(MainFormKeys, MousePressesComeBackThroughTheKeyHandler)
{
    Build([](TOptions& o) {
        o.Control = 1;
        o.Sense = 1;
    });
    StartGame();
    const int x = FigureX();
    Control<PlayerInput>().MouseMove(150, 300);
    Control<PlayerInput>().MouseMove(153, 300);
    EXPECT_EQ(FigureX(), x);  // queued, not run inside the mouse handler
    ProcessEvents();
    EXPECT_EQ(FigureX(), x + 1);
}

TEST_F(MainFormKeys, TheSecondPressOfADoubleClickCountsAsAPress)
{
    Build([](TOptions& o) { o.Control = 1; });
    StartGame();
    DropUntilAsymmetricFigure();
    const Shape before = Session().Glass().Figure()->Mask();
    const QPointF at(150, 300);
    // Qt reports the second press of a double click as a double-click event in place of a press.
    // If it were lost, the figure would have turned once, which differs from two turns for a
    // figure that a turn changes.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        QMouseEvent press(type, at, Control<BackgroundView>().mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&Control<BackgroundView>(), &press);
    }
    ProcessEvents();
    EXPECT_EQ(Session().Glass().Figure()->Mask(), RotatedCounterClockwise(RotatedCounterClockwise(before)));
}

}  // namespace
}  // namespace brikkon::testing
