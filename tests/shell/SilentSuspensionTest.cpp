/*
 * Checks when SilentSuspension pauses and resumes a game by itself: on lost focus, for dialogs and
 * while a menu is open. The tests call its handlers, or open real menus that it watches, and
 * compare the SetPaused arguments recorded by the host. The order of the calls matters, since
 * closing a menu restores what held before it opened.
 */
#include "shell/SilentSuspension.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace brikkon {
namespace {

struct RecordingHost : SuspensionHost {
    bool playing = true;
    bool playerPaused = false;
    std::vector<bool> calls;

    bool IsPlaying() const override { return playing; }
    bool PlayerPaused() const override { return playerPaused; }
    void SetPaused(bool paused) override { calls.push_back(paused); }
};

class SilentSuspensionTest : public ::testing::Test {
protected:
    RecordingHost host;
    SilentSuspension suspension{host};
};

TEST_F(SilentSuspensionTest, LosingTheFocusSuspendsAndRegainingItResumes)
{
    suspension.FormDeactivate();
    suspension.FormActivate();
    suspension.DialogStarts();
    suspension.DialogEnds();
    EXPECT_EQ(host.calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SilentSuspensionTest, FocusAndDialogsLeaveThePlayersPauseAndAnEndedGameAlone)
{
    host.playerPaused = true;
    suspension.FormDeactivate();
    suspension.FormActivate();
    suspension.DialogStarts();
    suspension.DialogEnds();
    host.playerPaused = false;
    host.playing = false;
    suspension.FormDeactivate();
    suspension.MenuSelected();
    suspension.MenuClosed();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(SilentSuspensionTest, ClosingAMenuRestoresTheStateFromBeforeIt)
{
    suspension.MenuSelected();
    suspension.MenuSelected();  // an item highlighted
    suspension.MenuClosed();
    // The player's own pause is now the state from before the menu, so closing it sends true again
    // and not false.
    host.playerPaused = true;
    suspension.MenuSelected();
    suspension.MenuClosed();
    EXPECT_EQ(host.calls, (std::vector<bool>{true, true, false, true, true}));
}

TEST_F(SilentSuspensionTest, ASubmenuClosingInsideAnOpenMenuDoesNotResume)
{
    QMenu top;
    QMenu* sub = top.addMenu(QStringLiteral("Sub"));
    sub->addAction(QStringLiteral("Item"));
    suspension.WatchMenus({&top, sub});
    top.popup(QPoint(10, 10));
    sub->popup(QPoint(60, 10));
    sub->hide();
    // Each menu that opens suspends once more, hence two trues; hiding the submenu adds nothing
    // while top is still open.
    EXPECT_EQ(host.calls, (std::vector<bool>{true, true}));
    top.hide();
    EXPECT_EQ(host.calls, (std::vector<bool>{true, true, false}));
}

TEST_F(SilentSuspensionTest, AMenuSessionClosesOnceHoweverManyWaysItEnds)
{
    suspension.MenuSelected();
    suspension.MenuClosed();
    // No menu session is open any more, so the second close must not send this pause on as a
    // restored state.
    host.playerPaused = true;  // Pause chosen from the menu, after it closed
    suspension.MenuClosed();   // the bar's highlight goes as well
    EXPECT_EQ(host.calls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace brikkon
