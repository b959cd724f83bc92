/*
 * Plays and records a short game, shows it in the main window as a replay, and checks what the
 * player can disturb meanwhile and what comes back afterwards. Build has to come first, because
 * RecordedGame works on the options and session of the window it makes. The replay then goes to
 * Session().Watch, and the tests look at the well, banners, menus and score panel while it runs
 * and after it is left. Saved games and replays are also written to a temporary folder and opened
 * through one shared loading command.
 */
#include "MainFormFixture.h"

#include "core/ReplayFile.h"
#include "shell/FieldView.h"
#include "shell/MainFormCommands.h"
#include "shell/MainFormTranslation.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ReplayPlayback.h"
#include "shell/ShadowLabel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

class MainFormReplay : public MainFormTest {
protected:
    // A short game of the player's, recorded by the window's session. Its
    // variant's table is full of higher scores: a Color Tetris column of
    // three alike scores now and then, and a new best score would open the
    // name prompt.
    Replay RecordedGame()
    {
        for (int rank = 1; rank <= 5; ++rank)
            Options().Scores.Insert(Session().Glass().Variant(), rank, 1'000'000);
        StartGame();
        TGlass& glass = Well();
        glass.MoveFigureLeft();
        glass.DropFigure();
        Session().EndGame();
        // A missing replay is recorded as a failure here, but the function goes on, since a fatal
        // ASSERT needs a function that returns void. value_or then hands back an empty Replay, so
        // an empty optional is not dereferenced.
        EXPECT_TRUE(Session().FinishedReplay());
        Replay replay = Session().FinishedReplay().value_or(Replay{});
        // A second apart, so that nothing more than the start has been
        // played when a test looks.
        for (std::size_t i = 0; i < replay.Events.size(); ++i)
            replay.Events[i].time = std::uint32_t(1000 * (i + 1));
        return replay;
    }
};

TEST_F(MainFormReplay, WhileWatchingTheKeysAndMenusLeaveTheReplayAloneAndEscapeGivesThePlayersSettingsBack)
{
    // Difficulty 1 goes into the recorded game. The later change to 3 can then be told apart from
    // the replay's own setting.
    Build([](TOptions& options) { options.Difficulty = 1; });
    Replay replay = RecordedGame();
    replay.Player = "Ada";
    ASSERT_TRUE(Session().Watch(replay));
    // The well on screen: the replay's, then the player's again.
    const auto glass = [this]() -> const TGlass& { return Session().Glass(); };
    EXPECT_TRUE(form->Screen().Banner(WellBanner::Replay).isVisibleTo(form));
    EXPECT_EQ(form->Screen().Banner(WellBanner::Replay).text(), u"Replay of Ada"_s);
    EXPECT_FALSE(form->MenuItems().SaveMenuItem->isEnabled());

    // Taken before the keys are pressed: Left would change the column and Space would drop the
    // piece if they reached the replay's well.
    const int x = glass().FigureX();
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    EXPECT_EQ(glass().FigureX(), x);
    EXPECT_TRUE(glass().Playing());
    // Position 0 means that no recorded event has been played yet. This relies on RecordedGame
    // putting the first event at 1000, well after these checks.
    EXPECT_EQ(Session().Playback()->Runner().Position(), 0u);
    // Digits stay live while watching: they set the playback speed, which the level banner then
    // announces.
    Press(Qt::Key_8);
    EXPECT_EQ(Session().WatchSpeed(), 8);
    EXPECT_EQ(form->Screen().Banner(WellBanner::Level).text(), u"Speed 8x"_s);

    // The player's choice waits for the end of the replay.
    Options().SetDifficulty(3);
    EXPECT_EQ(glass().Settings().Difficulty, 1);

    Press(Qt::Key_Escape);
    // Leaving a replay costs the player nothing, so Escape ends it without a question.
    EXPECT_TRUE(boxes->asked.empty());
    EXPECT_FALSE(Session().Watching());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Replay).isVisibleTo(form));
    // The same lambda now reads the player's well, which has picked up the difficulty chosen
    // during the replay.
    EXPECT_EQ(glass().Settings().Difficulty, 3);
    StartGame();
    EXPECT_TRUE(form->MenuItems().SaveMenuItem->isEnabled());
    Session().EndGame();
}

TEST_F(MainFormReplay, TheStartStopItemStopsARunningReplayAndAfterItsEndStartsThePlayersGame)
{
    Build();
    const Replay replay = RecordedGame();
    ASSERT_TRUE(Session().Watch(replay));
    ASSERT_TRUE(Session().IsPlaying());
    // With a replay running the item acts as Stop: it ends the watching and does not go on to
    // start a game.
    form->MenuItems().NewGameMenuItem->trigger();
    EXPECT_FALSE(Session().Watching());
    EXPECT_FALSE(Session().IsPlaying());

    ASSERT_TRUE(Session().Watch(replay));
    // Ends the game inside the replay but leaves the session watching. In this state the same item
    // has to leave the replay and start the player's game in one step.
    SessionAccess::EndReplayGame(Session());  // the replay's game is over
    ASSERT_TRUE(Session().Watching());
    form->MenuItems().NewGameMenuItem->trigger();
    EXPECT_FALSE(Session().Watching());
    EXPECT_TRUE(Session().IsPlaying());
    EXPECT_TRUE(Session().PieceActive());
    Session().EndGame();
}

// The command line, Load and a file handed over by a second copy all open a
// file through LoadChosenFile.
TEST_F(MainFormReplay, ASavedGameAndAReplayAreToldApartByTheirContentWhateverTheirNames)
{
    Build();
    QTemporaryDir dir;
    const Replay replay = RecordedGame();
    StartGame();
    // The suffixes are swapped on purpose: the saved game is named .bkr and the replay .bks, so a
    // choice made by suffix would get both wrong.
    const QString game = dir.filePath(u"game.bkr"_s);
    ASSERT_TRUE(Session().SaveGameFile(game));
    const QString watch = dir.filePath(u"replay.bks"_s);
    ASSERT_TRUE(SaveReplay(watch.toStdString(), replay));
    // Without a running game, loading the first file has nothing to ask about, and IsPlaying below
    // can be true only through the load.
    Session().EndGame();

    EXPECT_FALSE(MainFormCommands::IsReplayFile(game));
    EXPECT_TRUE(MainFormCommands::IsReplayFile(watch));
    form->Commands().LoadChosenFile(game);
    EXPECT_TRUE(boxes->errors.empty());
    EXPECT_TRUE(Session().IsPlaying());
    EXPECT_FALSE(Session().Watching());

    form->Commands().LoadChosenFile(watch);
    EXPECT_TRUE(boxes->errors.empty());
    EXPECT_EQ(boxes->asked.size(), 1u) << "the loaded game is stopped with the question";
    EXPECT_TRUE(Session().Watching());
    // Leaves neither a replay nor a game behind, so the loop below can check that a refused file
    // starts neither.
    Session().StopWatching();

    // Anything else goes to the saved-game reader, which refuses it.
    const QString folder = dir.filePath(u"folder.bkr"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.bkr"_s));
    QFile noise(dir.filePath(u"noise.bkr"_s));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    noise.write("BKR not a replay");
    noise.close();
    // A folder, a file with foreign content and a path that does not exist. The errors are cleared
    // in each round, so the count of one belongs to that path alone.
    for (const QString& other : {folder, noise.fileName(), dir.filePath(u"missing.bkr"_s)}) {
        SCOPED_TRACE(other.toStdString());
        boxes->errors.clear();
        EXPECT_FALSE(MainFormCommands::IsReplayFile(other));
        form->Commands().LoadChosenFile(other);
        // Fatal, because the next line reads errors[0].
        ASSERT_EQ(boxes->errors.size(), 1u);
        EXPECT_TRUE(boxes->errors[0].startsWith(u"File reading error.\n'"_s + other + u'\''));
        EXPECT_FALSE(Session().Watching());
        EXPECT_FALSE(Session().IsPlaying());
    }
}

TEST_F(MainFormReplay, AfterWatchingThePanelShowsWhatItShowedAndItsCaptionFollowsTheVariantOnScreen)
{
    QTemporaryDir folder;
    QFile french(folder.filePath(u"francais.lng"_s));
    ASSERT_TRUE(french.open(QIODevice::WriteOnly));
    // The literal is split after \xA7 because a hex escape takes in as many hex digits as follow,
    // and the "a" of "ais" is one. Messages 37 and 38 are the two captions expected below.
    french.write("[Language]\n1=Fran\xC3\xA7" "ais\n[Messages]\n37=Lignes\n38=Blocs\n");
    // Closing flushes the text to disk, so the language file is complete before Build is given its
    // folder.
    french.close();
    Build([](TOptions& options) { options.TetrisType = 4; }, folder.path());  // Color Tetris counts blocks
    const Replay colours = RecordedGame();
    // The player's own game uses another variant than the replay, so both the caption and the
    // values have to change when the replay comes and goes.
    Options().SetTetrisType(0);
    StartGame();
    Session().EndGame();
    const PanelLabels& panel = form->ScorePanel();
    const auto values = [&panel] { return QStringList{panel.Label2->text(), panel.Label4->text(), panel.Label6->text()}; };
    const QStringList before = values();

    ASSERT_TRUE(Session().Watch(colours));
    // Guards the final comparison: if the replay showed the same values as before, finding them
    // again after Escape would prove nothing.
    ASSERT_NE(values(), before);
    // The language changes while the replay is on screen, so the caption must be translated for
    // the replay's variant now and for the player's after Escape.
    form->Translation().N1Click(form->Translation().Entries().value(0));
    EXPECT_EQ(panel.LinesBlocksLbl->text(), u"Blocs"_s);

    Press(Qt::Key_Escape);
    EXPECT_EQ(panel.LinesBlocksLbl->text(), u"Lignes"_s);
    EXPECT_EQ(values(), before);
}

TEST_F(MainFormReplay, TheBannerStandsBelowTheWellWhereItHidesNoBlockAtEveryWindowSize)
{
    for (int size = 0; size <= 3; ++size) {
        SCOPED_TRACE(size);
        Build([size](TOptions& options) { options.WindowSize = std::uint8_t(size); });
        Replay replay = RecordedGame();
        replay.Player = "Maximilian Rosenberg";  // twenty letters, the longest name
        ASSERT_TRUE(Session().Watch(replay));
        const ShadowLabel& banner = form->Screen().Banner(WellBanner::Replay);
        const QWidget& well = Control<FieldView>();
        // Both rectangles are brought into the form's coordinates, as positions relative to
        // different parents could not be compared.
        const QRect shown(banner.mapTo(form, QPoint()), banner.size());
        EXPECT_FALSE(shown.intersects(QRect(well.mapTo(form, QPoint()), well.size())));
        EXPECT_TRUE(form->centralWidget()->geometry().contains(shown));
        EXPECT_LE(QFontMetrics(banner.PaintedFont()).height(), banner.height()) << "the text is cut";
        // PaintedFont is the font really used for drawing. If it equals the label's set font in
        // pixel size, the longest name fitted without shrinking.
        EXPECT_EQ(banner.PaintedFont().pixelSize(), banner.font().pixelSize()) << "the text had to shrink";
        // Takes down this round's program before the next Build makes one with another window
        // size.
        program.reset();
    }
}

}  // namespace
}  // namespace brikkon::testing
