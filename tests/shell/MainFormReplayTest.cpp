#include "MainFormFixture.h"

#include "shell/MainMenu.h"
#include "shell/ReplayPlayback.h"
#include "shell/ShadowLabel.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

class MainFormReplay : public MainFormTest {
protected:
    // A short game of the player's, recorded by the window's session.
    Replay RecordedGame()
    {
        StartGame();
        TGlass& glass = form->Session().Glass();
        glass.MoveFigureLeft();
        glass.DropFigure();
        form->Session().EndGame();
        EXPECT_TRUE(form->Session().FinishedReplay());
        return form->Session().FinishedReplay().value_or(Replay{});
    }
};

TEST_F(MainFormReplay, WhileWatchingTheKeysAndMenusLeaveTheReplayAloneAndEscapeGivesThePlayersSettingsBack)
{
    Build([](TOptions& options) { options.Difficulty = 1; });
    Replay replay = RecordedGame();
    replay.Player = "Ada";
    ASSERT_TRUE(form->Session().Watch(replay));
    TGlass& glass = form->Session().Glass();
    EXPECT_TRUE(form->ReplayBanner().isVisibleTo(form.get()));
    EXPECT_EQ(form->ReplayBanner().text(), u"Replay of Ada"_s);
    EXPECT_FALSE(form->MenuItems().SaveMenuItem->isEnabled());

    const int x = glass.FigureX();
    const std::size_t stepped = form->Session().Playback()->Runner().Position();
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    EXPECT_EQ(glass.FigureX(), x);
    EXPECT_EQ(form->Session().Playback()->Runner().Position(), stepped);
    Press(Qt::Key_8);
    EXPECT_EQ(form->Session().WatchSpeed(), 8);
    EXPECT_EQ(form->LevelBanner().text(), u"Speed 8x"_s);

    // The player's choice waits for the end of the replay.
    form->Options().SetDifficulty(3);
    EXPECT_EQ(glass.Settings().Difficulty, 1);

    Press(Qt::Key_Escape);
    EXPECT_TRUE(boxes->asked.empty());
    EXPECT_FALSE(form->Session().Watching());
    EXPECT_FALSE(form->ReplayBanner().isVisibleTo(form.get()));
    EXPECT_EQ(glass.Settings().Difficulty, 3);
    StartGame();
    EXPECT_TRUE(form->MenuItems().SaveMenuItem->isEnabled());
    form->Session().EndGame();
}

}  // namespace
}  // namespace brikkon::testing
