/*
 * Drives a GameSession without a window: a fake view records what it is told to show, fake message
 * boxes answer the questions, and the session's millisecond clock moves when a test adds to `now`.
 * The tests cover the player's pause, silent holds, the stop and close questions, quick saves, and
 * the recording and watching of games. Many of them drop figures until the well is full, then take
 * the finished replay and check or watch it. Adding to `now` triggers nothing by itself; a timer
 * must be fired or the playback stepped afterwards.
 */
#include "MainFormFixture.h"

#include "app/KeyCodes.h"
#include "app/ReplayShelf.h"
#include "app/TOptions.h"
#include "core/ManualTimer.h"
#include "core/ReplayFile.h"
#include "core/ReplayRunner.h"
#include "lang/MessageTable.h"
#include "shell/GameSession.h"
#include "shell/ReplayPlayback.h"
#include "support/ScratchFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>
#include <tuple>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

// The window as the session sees it: what it was told to show.
struct FakeView : SessionView, BestScoreUi {
    bool pauseBanner = false;
    bool gameOver = false;
    QString banner;
    const TGlass* shown = nullptr;
    std::vector<QString> notes;
    std::vector<SoundEvent> sounds;
    int tracksSkipped = 0;
    // Mutable because Trace is const. An entry is the key's name and the value, such as "paused
    // 1".
    mutable std::vector<std::string> traces;

    void ShowPauseBanner(bool shown) override { pauseBanner = shown; }
    void HideGameOver() override { gameOver = false; }
    void ShowGameOver() override { gameOver = true; }
    void Trace(TraceKey key, int value) const override
    {
        traces.push_back(std::string(TraceKeyName(key)) + " " + std::to_string(value));
    }
    void ShowWell(const TGlass& glass) override { shown = &glass; }
    void BeginPlayerMove(bool) override {}
    bool EndPlayerMove() override { return true; }
    // The view is its own BestScoreUi, so a derived fake changes the steps of a best score by
    // overriding them.
    BestScoreUi& BestScoreSteps() override { return *this; }
    void WatchingChanged(const QString& text) override { banner = text; }
    void ShowNote(const QString& text) override { notes.push_back(text); }

    void PlaySound(const QString&) override {}
    void PlaySound(SoundEvent event) override { sounds.push_back(event); }
    void PlayNextTrack() override { ++tracksSkipped; }
    // Gives no name and leaves NameEntered uncalled; NamingView below does both for the tests that
    // need an entry.
    std::optional<QString> AskName(const QString&, const FinishedGame&, const NameEntered&) override { return std::nullopt; }
    bool StoreEntry(Variant, int) override { return true; }
    void ShowBestScores() override {}
};

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest()
    {
        auto timers = std::make_unique<ManualTimerFactory>();
        // The session takes ownership of the factory, so this pointer is good only while that
        // session lives.
        clock = timers.get();
        session = std::make_unique<GameSession>(std::move(timers), options, boxes, messages, [this] { return now; });
        session->ShowOn(view);
        session->CreateWell(GameSettings{});
    }

    // Goes through SessionAccess because the tests act on the well directly: they move figures,
    // change its settings and seed its games.
    TGlass& Well() { return SessionAccess::Well(*session); }

    void Start()
    {
        session->NewGame();
        // ASSERT leaves only this helper; the calling test goes on after a failure.
        ASSERT_TRUE(session->PieceActive());
    }

    // The pause as every place that shows it sees it.
    void ExpectPlayerPause(bool paused)
    {
        // Halted and PieceActive also change while a question holds the game. PlayerPaused and the
        // banner are what tell the player's pause from such a hold.
        EXPECT_EQ(session->PlayerPaused(), paused);
        EXPECT_EQ(view.pauseBanner, paused);
        EXPECT_EQ(session->Halted(), paused);
        EXPECT_EQ(session->PieceActive(), !paused);
        EXPECT_EQ(clock->Timer(TimerPurpose::Fall).Enabled(), !paused);
    }

    // Fires the timer when it runs, as the window's loop would; false when
    // it is off.
    bool Fire(TimerPurpose purpose) { return clock->Timer(purpose).Fire(); }

    // The player spreads the figures over the well, dropping each at once,
    // a step apart on the clock, until the game is over. With the seed the
    // fixture gives, some rows fill.
    void PlayToTheEnd()
    {
        for (int figure = 0; session->IsPlaying(); ++figure) {
            TGlass& glass = Well();
            now += 400;
            // As many moves as there are columns bring the figure to the left wall from wherever
            // it starts; refused moves change nothing. The loop below then counts from the wall.
            for (int left = 0; left < glass.ColCount(); ++left)
                glass.MoveFigureLeft();
            // The target moves on by three and wraps at the width: with 10 columns the figures go
            // 0, 3, 6, 9 and then 2 cells right, with 4 columns 0, 3, 2, 1 and then 0.
            for (int right = 0; right < figure * 3 % glass.ColCount(); ++right)
                glass.MoveFigureRight();
            glass.DropFigure();
            // No loop runs the timers here, so the drop is made ready again by hand and the fall
            // gets one tick. Either timer may be off once the drop has ended the game, so the
            // results are ignored.
            Fire(TimerPurpose::DropRearm);
            Fire(TimerPurpose::Fall);
        }
    }

    FakeView view;
    // Not zero, so that a recording which kept clock time instead of game time would show: an
    // event 100 ms into the game must read 100, not 5100.
    std::int64_t now = 5000;
    TOptions options;
    FakeMessages boxes;
    MessageTable messages;
    ManualTimerFactory* clock = nullptr;
    // Declared last, so it is destroyed before the view, options, boxes and messages it was given.
    std::unique_ptr<GameSession> session;
};

TEST_F(GameSessionTest, ThePlayersPauseIsOneStateThatTheBannerAndTheWellFollow)
{
    Start();
    session->TogglePause();
    ExpectPlayerPause(true);
    // A silent hold and its end while paused leave the player's pause alone.
    session->SetPaused(true);
    // Ends the hold by handing back the player's own state, which is true here; a plain false
    // would end the player's pause as well.
    session->SetPaused(session->PlayerPaused());
    ExpectPlayerPause(true);
    session->TogglePause();
    ExpectPlayerPause(false);
    // The two "paused 1" entries without a banner entry after them come from the SetPaused calls:
    // a hold is traced but leaves the banner alone.
    EXPECT_EQ(view.traces, (std::vector<std::string>{"paused 1", "pause-banner 1", "paused 1", "paused 1",
                                                     "paused 0", "pause-banner 0"}));
}

TEST_F(GameSessionTest, AHoldIsNotThePlayersPause)
{
    Start();
    session->SetPaused(true);
    EXPECT_FALSE(session->PlayerPaused());
    EXPECT_FALSE(view.pauseBanner);
    EXPECT_FALSE(session->PieceActive());
    // The pause key during a hold pauses: the player has not paused yet.
    session->TogglePause();
    ExpectPlayerPause(true);
}

TEST_F(GameSessionTest, TheStopQuestionHoldsTheGameAndARefusalKeepsItAsThePlayerHadIt)
{
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Start();
        if (paused)
            session->TogglePause();
        boxes.answer = mrCancel;
        bool heldWhileAsking = false;
        // The hold lasts only while the box is open, so it is sampled from inside the question and
        // checked after RequestStop has returned.
        boxes.whileAsking = [&] { heldWhileAsking = !session->PieceActive() && session->Halted(); };
        EXPECT_FALSE(session->RequestStop());
        EXPECT_TRUE(heldWhileAsking);
        EXPECT_TRUE(session->IsPlaying());
        ExpectPlayerPause(paused);
        // The game survived the refusal and must end before the next round starts its own.
        session->EndGame();
    }
}

TEST_F(GameSessionTest, AStopAgreedToEndsTheGameAndItsPauseAndTheNextGamePausesAtTheFirstPress)
{
    Start();
    session->TogglePause();
    boxes.answer = mrYes;
    EXPECT_TRUE(session->RequestStop());
    // A game already paused still asks, and asks once.
    EXPECT_EQ(boxes.asked, std::vector{MessageBoxMode::StopPlaying});
    EXPECT_FALSE(session->IsPlaying());
    EXPECT_FALSE(session->PlayerPaused());
    EXPECT_FALSE(view.pauseBanner);
    EXPECT_TRUE(view.gameOver);

    Start();
    EXPECT_FALSE(view.gameOver);
    // If the first game's pause had been left over, this press would resume instead of pause.
    session->TogglePause();
    ExpectPlayerPause(true);
}

TEST_F(GameSessionTest, TheCloseQuestionEndsARunningGameOnlyWhenAgreedTo)
{
    // With no game on there is nothing to lose, so closing is agreed to without a box.
    EXPECT_TRUE(session->ConfirmClose());
    EXPECT_TRUE(boxes.asked.empty());
    Start();
    boxes.answer = mrCancel;
    EXPECT_FALSE(session->ConfirmClose());
    ExpectPlayerPause(false);
    boxes.answer = mrYes;
    EXPECT_TRUE(session->ConfirmClose());
    // One entry for the refusal and one for the agreement; the call made before the game added
    // none.
    EXPECT_EQ(boxes.asked, (std::vector{MessageBoxMode::ExitGame, MessageBoxMode::ExitGame}));
    EXPECT_FALSE(session->IsPlaying());
}

class GameSessionFiles : public GameSessionTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // QuickSave puts its oldgame.bks in this folder.
    ScratchFolder folder;
};

TEST_F(GameSessionFiles, AFailedQuickSaveKeepsTheGamePausedEvenFromAHold)
{
    Start();
    // A folder in the file's place: no rename can put the game there.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"oldgame.bks"_s));
    // A hold only. The failed save must turn it into the player's pause, banner included, which
    // the last line checks.
    session->SetPaused(true);
    EXPECT_FALSE(session->QuickSave());
    // Renaming a file onto a folder fails with EISDIR. The expected text takes the C library's own
    // wording, so it does not depend on the platform's phrasing.
    EXPECT_EQ(boxes.errors, std::vector<QString>{u"File saving error.\n'"_s + folder.filePath(u"oldgame.bks"_s) + u"': "_s
                                                 + QString::fromLocal8Bit(std::strerror(EISDIR))});
    EXPECT_TRUE(session->IsPlaying());
    ExpectPlayerPause(true);
}

TEST_F(GameSessionFiles, AQuickSaveWritesAGameThatLoadsPausedAndAnyOtherFileIsRefused)
{
    EXPECT_TRUE(session->QuickSave());  // nothing to save
    Start();
    session->SetLastName(u"Ada"_s);
    EXPECT_TRUE(session->QuickSave());
    // The game has to end first, because a load is refused while one is on.
    session->EndGame();
    ASSERT_FALSE(session->IsPlaying());

    EXPECT_TRUE(session->LoadGameFile(u"oldgame.bks"_s));
    EXPECT_TRUE(session->IsPlaying());
    ExpectPlayerPause(true);
    EXPECT_FALSE(session->LoadGameFile(u"oldgame.bks"_s));  // a game runs
    EXPECT_FALSE(session->LoadGameFile(u"missing.bks"_s));
    // The missing file is reported with its system reason although a game is on, so the file is
    // opened before the running game leads to a refusal. The file that could be opened has no such
    // reason to add.
    EXPECT_EQ(boxes.errors, (std::vector<QString>{u"File reading error.\n'oldgame.bks'"_s,
                                                  u"File reading error.\n'missing.bks': "_s
                                                      + QString::fromLocal8Bit(std::strerror(ENOENT))}));
    EXPECT_EQ(session->LastName(), u"Ada"_s);
}

TEST_F(GameSessionTest, TheRecordingsClockStopsWhileTheWellWaits)
{
    Start();
    now += 100;
    Well().MoveFigureLeft();
    session->TogglePause();
    now += 60'000;  // the player's pause
    session->TogglePause();
    now += 50;
    ASSERT_TRUE(Fire(TimerPurpose::Fall));
    session->SetPaused(true);
    now += 7'000;  // a menu held the game
    session->SetPaused(false);
    boxes.answer = mrYes;
    // The question itself takes three seconds, yet the stop must carry the time at which it was
    // asked.
    boxes.whileAsking = [this] { now += 3'000; };  // the stop question
    now += 25;
    ASSERT_TRUE(session->RequestStop());

    const std::optional<Replay>& replay = session->FinishedReplay();
    ASSERT_TRUE(replay);
    // Only time in play counts: 100 ms before the move, 50 more before the tick and 25 more before
    // the stop give 100, 150 and 175. The 60 000, 7 000 and 3 000 ms of waiting appear nowhere.
    EXPECT_EQ(replay->Events, (std::vector<ReplayEvent>{{100, ReplayEventKind::MoveLeft},
                                                         {150, ReplayEventKind::FallTick},
                                                         {175, ReplayEventKind::Stop}}));
}

TEST_F(GameSessionTest, NewAndLoadedGamesAreRecordedToTheirResult)
{
    ScratchFolder folder;
    Start();
    for (int i = 0; i < 5; ++i) {
        Well().DropFigure();
        Fire(TimerPurpose::DropRearm);
    }
    // Saved after five drops and then played on, so one recording begins with a new game and the
    // other with this saved middle.
    ASSERT_TRUE(session->QuickSave());
    PlayToTheEnd();
    ASSERT_TRUE(session->FinishedReplay());
    const Replay played = *session->FinishedReplay();
    EXPECT_FALSE(played.Start.Loaded());
    EXPECT_EQ(CheckReplay(played).verdict, ReplayVerdict::Reached);
    EXPECT_EQ(played.Result.Score, session->Glass().Scores().GameScore());

    ASSERT_TRUE(session->LoadGameFile(u"oldgame.bks"_s));
    // A loaded game begins paused. It must be resumed, or the moves of PlayToTheEnd would meet a
    // well at rest.
    session->TogglePause();
    PlayToTheEnd();
    ASSERT_TRUE(session->FinishedReplay());
    EXPECT_TRUE(session->FinishedReplay()->Start.Loaded());
    EXPECT_EQ(CheckReplay(*session->FinishedReplay()).verdict, ReplayVerdict::Reached);
}

// Names the player and records the steps of a best score.
struct NamingView : FakeView {
    QString name = u"Zoë"_s;
    int tablesShown = 0;
    // False stands for a table that could not be written.
    bool stores = true;
    // Called from inside StoreEntry, so a test can look at the replay files at the moment the
    // table is being stored.
    std::function<void()> whileStoring;
    std::optional<QString> AskName(const QString&, const FinishedGame&, const NameEntered& entered) override
    {
        // The name goes over both ways the interface offers, first through the callback and then
        // as the result.
        entered(name);
        return name;
    }
    bool StoreEntry(Variant, int) override
    {
        if (whileStoring)
            whileStoring();
        return stores;
    }
    void ShowBestScores() override { ++tablesShown; }
};

class GameSessionReplays : public GameSessionTest {
protected:
    // A narrow well, where the figures fill rows soon.
    GameSessionReplays()
    {
        options.Columns = 4;
        options.Rows = 16;
        // The base class has already made a session with the default size; this one replaces it,
        // and its well takes the columns and rows set above.
        MakeSession(view);
    }

    void MakeSession(SessionView& screen)
    {
        auto timers = std::make_unique<ManualTimerFactory>();
        // Must be set anew with each session, since the old factory goes away with the old
        // session.
        clock = timers.get();
        session = std::make_unique<GameSession>(std::move(timers), options, boxes, messages, [this] { return now; });
        session->ShowOn(screen);
        session->CreateWell(GameSettings{});
        // Every game gets the same seed, so the figures, the score and the length of a played game
        // repeat from run to run.
        Well().SetSeedSource([] { return std::uint64_t(1); });
        session->KeepReplaysIn(shelf.path());
    }

    // A finished game of the player's, with a score.
    Replay PlayedGame()
    {
        Start();
        PlayToTheEnd();
        // ASSERT needs a function that returns void, so this one uses EXPECT.
        EXPECT_TRUE(session->FinishedReplay());
        EXPECT_GT(session->FinishedReplay()->Result.Score, 0u);
        return session->FinishedReplay().value_or(Replay{});
    }

    // The clock moves on and the replay's timer has its turn.
    void Advance(std::int64_t ms)
    {
        now += ms;
        // The session hands out its playback as const; the cast lets the test make the call that
        // the replay's timer would make. A replay must be being watched.
        const_cast<ReplayPlayback*>(session->Playback())->StepDue();
    }

    // The number of events already played, which is also the index of the next one in Events.
    std::size_t Stepped() const { return session->Playback()->Runner().Position(); }

    QTemporaryDir shelf;
};

TEST_F(GameSessionReplays, ABestScoreKeepsItsReplayUnderThePlayersNameUntilItLeavesTheTable)
{
    NamingView naming;
    MakeSession(naming);
    const Replay played = PlayedGame();
    EXPECT_EQ(naming.tablesShown, 1);
    const Variant variant = VariantFromNumber(options.TetrisType);
    ASSERT_EQ(options.Scores.Score(variant, 1), played.Result.Score);
    const std::optional<QString> file = session->FindReplay(variant, 1);
    ASSERT_TRUE(file);
    const std::optional<Replay> kept = LoadReplay(file->toStdString());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Player, naming.name.toStdString());
    // Recorded is in seconds of the real clock, not of `now`, hence a minute of slack.
    EXPECT_NEAR(double(kept->Recorded), double(QDateTime::currentSecsSinceEpoch()), 60.0);
    EXPECT_EQ(kept->Events, played.Events);
    EXPECT_EQ(CheckReplay(*kept).verdict, ReplayVerdict::Reached);

    // A reset of the table takes the replay with it.
    options.Scores = TScoresAll{};
    // Clearing the table in memory touches no file; this call removes the replays that the table
    // no longer names.
    session->PruneReplays(options.Scores);
    EXPECT_FALSE(session->FindReplay(variant, 1));
}

// A kill may come between any two steps of an entry: the new replay is kept
// before the table is written, and the replay of the line pushed out goes
// only once the table written no longer names it (never when it could not
// be written).
TEST_F(GameSessionReplays, TheNewReplayIsKeptBeforeTheTableIsStoredAndTheOldOnesGoOnlyAfter)
{
    for (const bool stores : {true, false}) {
        SCOPED_TRACE(stores ? "the table is written" : "the table cannot be written");
        NamingView naming;
        naming.stores = stores;
        MakeSession(naming);
        const Variant variant = VariantFromNumber(options.TetrisType);
        // Both rounds share the options and the shelf folder, so the table is emptied again.
        options.Scores = TScoresAll{};
        ReplayShelf kept(shelf.path());
        for (int rank = 1; rank <= TScoresAll::RankCount; ++rank) {
            // The lines get names but no scores, so a game with points enters at rank 1 and pushes
            // the last line out.
            options.Scores.SetName(variant, rank, u"P%1"_s.arg(rank));
            Replay old;
            old.Start.Variant = variant;
            old.Events = {{0, ReplayEventKind::Drop}};
            ASSERT_TRUE(kept.Keep(options.Scores, variant, rank, old));
        }
        // The file name is derived from the table, so it must be taken now: after the new entry
        // rank 5 holds another line.
        const QString pushedOut = shelf.filePath(ReplayShelf::FileName(options.Scores, variant, 5));
        ASSERT_TRUE(QFile::exists(pushedOut));
        bool newKept = false;
        bool oldThere = false;
        naming.whileStoring = [&] {
            newKept = session->FindReplay(variant, 1).has_value();
            oldThere = QFile::exists(pushedOut);
        };
        PlayedGame();
        EXPECT_TRUE(newKept);
        EXPECT_TRUE(oldThere);
        EXPECT_EQ(QFile::exists(pushedOut), !stores);
        // The new replay and those that moved down a line must be found whether or not the table
        // could be written.
        for (int rank = 1; rank <= TScoresAll::RankCount; ++rank)
            EXPECT_TRUE(session->FindReplay(variant, rank)) << rank;
    }
}

TEST_F(GameSessionReplays, AReplayStepsTheWellAtItsPaceWhileTheGamesTimersAndKeysRest)
{
    const Replay played = PlayedGame();
    const TScoresAll scoresBefore = options.Scores;
    ASSERT_TRUE(session->Watch(played));
    EXPECT_TRUE(session->Watching());
    EXPECT_EQ(view.banner, u"Replay"_s);
    EXPECT_TRUE(session->IsPlaying());
    EXPECT_FALSE(session->PieceActive());
    // Fire gives false because the timer is off: recorded events step the well, and a fall tick
    // from outside would upset their order.
    EXPECT_FALSE(Fire(TimerPurpose::Fall));
    EXPECT_FALSE(session->SaveGameFile(u"replay.bks"_s));

    const std::uint32_t first = played.Events.front().time;
    // One millisecond short of the first event nothing may be played; the next one brings it,
    // along with others of the same time.
    Advance(first - 1);
    EXPECT_EQ(Stepped(), 0u);
    Advance(1);
    EXPECT_GE(Stepped(), 1u);

    // The player's pause stops the replay and nothing else.
    session->TogglePause();
    EXPECT_TRUE(view.pauseBanner);
    const std::size_t paused = Stepped();
    Advance(100'000);
    EXPECT_EQ(Stepped(), paused);
    session->TogglePause();
    // The player's pause is over, but the figure still does not answer to the player while the
    // replay is on.
    EXPECT_FALSE(session->PieceActive());

    // Four times as fast: 100 ms of the clock bring 400 ms of the game.
    ASSERT_TRUE(session->WatchKey(vk::Digit0 + 4));
    EXPECT_EQ(view.notes.back(), u"Speed 4x"_s);
    const std::int64_t reached = session->Playback()->Position();
    // Needs more than 400 ms of replay ahead, or the index used below could lie past the last
    // event.
    ASSERT_LT(reached + 400, played.Duration());
    Advance(100);
    EXPECT_EQ(session->Playback()->Position(), reached + 400);
    // The next event lies beyond the position and the last one played at or before it, so none
    // came early and none was left behind.
    EXPECT_GT(played.Events[Stepped()].time, reached + 400);
    EXPECT_LE(played.Events[Stepped() - 1].time, reached + 400);

    Advance(played.Duration());
    EXPECT_EQ(session->Playback()->Runner().Verdict(), ReplayVerdict::Reached);
    EXPECT_EQ(session->Glass().Scores().GameScore(), played.Result.Score);
    EXPECT_TRUE(view.gameOver);
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(options.Scores.ToBytes(), scoresBefore.ToBytes());
    EXPECT_EQ(session->FinishedReplay()->Events, played.Events);  // nothing was recorded
    EXPECT_TRUE(session->Watching());  // the result stays on show
}

TEST_F(GameSessionReplays, TheStatisticsCountThePlayersFinishedGamesAndNeverAWatchedReplay)
{
    const Replay played = PlayedGame();
    const VariantStatistics& counted = session->Statistics().Statistics().Of(played.Start.Variant);
    EXPECT_EQ(counted.GamesPlayed, 1u);
    EXPECT_EQ(counted.BestScore, played.Result.Score);
    EXPECT_EQ(counted.HighestLevel, played.Result.Level);
    EXPECT_EQ(counted.PlayMilliseconds, std::uint64_t(played.Duration()));
    int removals = 0;
    // Each entry counts removals of one size, so the sum is the number of removals, not of rows.
    for (std::uint32_t count : counted.RowsAtOnce)
        removals += int(count);
    EXPECT_GT(removals, 0);

    // Compared as bytes, so the check is not limited to the counters looked at above.
    const QByteArray before = session->Statistics().Statistics().ToBytes();
    ASSERT_TRUE(session->Watch(played));
    Advance(played.Duration());
    ASSERT_EQ(session->Playback()->Runner().Verdict(), ReplayVerdict::Reached);
    session->StopWatching();
    EXPECT_EQ(session->Statistics().Statistics().ToBytes(), before);
}

TEST_F(GameSessionReplays, TheSpeedKeysChooseOneOfFourSpeeds)
{
    ASSERT_TRUE(session->Watch(PlayedGame()));
    struct Case {
        std::uint16_t key;
        int speed;
    };
    // Each case starts from the speed the one before left: 8 is chosen, 187 stays at the top, 189
    // and 109 halve to 4 and 2, the digit gives 1, 189 stays at the bottom, 107 doubles to 2 and
    // the last digit keeps 2.
    const Case cases[] = {{vk::NumPad0 + 8, 8}, {187, 8}, {189, 4}, {109, 2}, {vk::Digit0 + 1, 1}, {189, 1},
                          {107, 2}, {vk::Digit0 + 2, 2}};
    for (const Case& c : cases) {
        EXPECT_TRUE(session->WatchKey(c.key)) << c.key;
        EXPECT_EQ(session->WatchSpeed(), c.speed) << c.key;
    }
    for (const std::uint16_t other : {std::uint16_t(vk::Digit0 + 3), vk::Left, vk::Space})
        EXPECT_FALSE(session->WatchKey(other)) << other;
}

TEST_F(GameSessionReplays, EscapeEndsWatchingWithoutAQuestionAndGivesThePlayersWellBack)
{
    const Replay played = PlayedGame();
    // The player's well is made to differ from the replay's in variant, size and settings, so
    // anything not given back would show.
    options.TetrisType = 2;
    Well().SetVariant(VariantFromNumber(2));
    Well().SetDimensions(30, 14);
    GameSettings own;
    own.Difficulty = 3;
    own.StartLevel = 4;
    Well().SetSettings(own);
    const TScoresAll scoresBefore = options.Scores;

    Replay named = played;
    // With a name in the replay the banner reads "Replay of" and the name; without one it is just
    // "Replay".
    named.Player = "Ada";
    ASSERT_TRUE(session->Watch(named));
    EXPECT_EQ(view.banner, u"Replay of Ada"_s);
    EXPECT_EQ(session->Glass().Variant(), Variant::Tetris);
    EXPECT_EQ(session->Glass().RowCount(), 16);
    EXPECT_EQ(session->Glass().ColCount(), 4);
    // Leaves off halfway, so that watching is ended while the replayed game is still on.
    Advance(played.Duration() / 2);
    EXPECT_TRUE(session->IsPlaying());

    // Dropped so that only sounds made by leaving the replay are counted.
    view.sounds.clear();
    EXPECT_TRUE(session->RequestStop());
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_TRUE(view.sounds.empty()) << "leaving a replay plays its game-over sound";
    EXPECT_FALSE(session->Watching());
    EXPECT_FALSE(session->IsPlaying());
    EXPECT_TRUE(view.banner.isEmpty());
    EXPECT_FALSE(view.gameOver);
    EXPECT_EQ(options.Scores.ToBytes(), scoresBefore.ToBytes());
    EXPECT_EQ(session->Glass().Variant(), VariantFromNumber(2));
    EXPECT_EQ(session->Glass().RowCount(), 30);
    EXPECT_EQ(session->Glass().ColCount(), 14);
    EXPECT_EQ(session->Glass().Settings().Difficulty, 3);
    EXPECT_EQ(session->Glass().Settings().StartLevel, 4);

    // The player's next game runs on its own timers and is recorded again.
    Start();
    EXPECT_TRUE(Fire(TimerPurpose::Fall));
    session->EndGame();
    EXPECT_EQ(session->FinishedReplay()->Start.Variant, VariantFromNumber(2));
}

TEST_F(GameSessionReplays, AfterWatchingTheCountersAndTheMusicAreThePlayersAgain)
{
    GameSettings quick;
    quick.LineUnit = 1;  // every row filled is a level
    Well().SetSettings(quick);
    const Replay played = PlayedGame();
    // A game ended as soon as it starts leaves counters unlike those at the end of the replay, so
    // the last check can tell the two apart.
    Start();
    session->EndGame();
    // The counters on screen: the replay's while it is watched.
    const auto counters = [this]() -> const TScoresWindow& { return session->Glass().Scores(); };
    const std::tuple shown{counters().GameScore(), counters().GameLevel(), counters().ToGo()};
    // The player's own level-ups may have skipped tracks during PlayedGame; counting begins again
    // here.
    view.tracksSkipped = 0;

    ASSERT_TRUE(session->Watch(played));
    Advance(played.Duration());
    ASSERT_GT(counters().GameLevel(), played.Start.Settings.StartLevel) << "the replay should reach a level";
    EXPECT_EQ(view.tracksSkipped, 0) << "the replay's level-ups changed the player's music";
    EXPECT_TRUE(session->RequestStop());
    EXPECT_EQ(std::tuple(counters().GameScore(), counters().GameLevel(), counters().ToGo()), shown);
}

TEST_F(GameSessionReplays, AReplayThatMissesItsResultSaysSoAndABrokenFileIsNotWatched)
{
    Replay claimed = PlayedGame();
    claimed.Result.Score += 1;
    // Watch accepts the claim: the mismatch comes out only when the events have been played.
    ASSERT_TRUE(session->Watch(claimed));
    Advance(claimed.Duration());
    EXPECT_EQ(boxes.errors, std::vector<QString>{u"This replay does not reach its recorded result (%1 points)."_s.arg(
                                claimed.Result.Score)});
    EXPECT_TRUE(view.gameOver);

    // Cut short: the game is still on when the events run out and ends there.
    Replay cut = claimed;
    // Makes the score true again, so the missing half of the events is the only difference left.
    cut.Result.Score -= 1;
    cut.Events.resize(cut.Events.size() / 2);
    boxes.errors.clear();
    ASSERT_TRUE(session->Watch(cut));
    Advance(cut.Duration());
    EXPECT_FALSE(session->IsPlaying());
    EXPECT_EQ(boxes.errors.size(), 1u);

    // The ended replay is still on show. It must be left first, or Watching() at the end would be
    // true because of it.
    EXPECT_TRUE(session->RequestStop());
    boxes.errors.clear();
    ScratchFolder folder;
    QFile noise(u"noise.bkr"_s);
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    noise.write("BKR not a replay");
    // Closed so that the text is in the file before the session reads it.
    noise.close();
    EXPECT_FALSE(session->WatchFile(u"noise.bkr"_s));
    EXPECT_EQ(boxes.errors,
              std::vector<QString>{u"File reading error.\n'noise.bkr': It is damaged or not a file of this kind."_s});
    EXPECT_FALSE(session->Watching());
}

// A played game with `extra` more events before its first, due at once
// and changing nothing (the drop is ready when a game starts).
Replay WithRearmsAtTheStart(Replay replay, std::size_t extra)
{
    // Time 0 puts the extra events in front without breaking the order by time, and the events
    // after them keep their own times.
    replay.Events.insert(replay.Events.begin(), extra, ReplayEvent{0, ReplayEventKind::DropRearm, 0});
    return replay;
}

TEST_F(GameSessionReplays, ManyEventsDueAtOnceArePlayedAFewAtATimeAndTheWindowAnswersBetween)
{
    constexpr std::size_t step = ReplayPlayback::EventsPerStep;
    // Ten full steps and five events over, so the last of the extra events come in a step that is
    // not full.
    const Replay heavy = WithRearmsAtTheStart(PlayedGame(), 10 * step + 5);
    ASSERT_TRUE(session->Watch(heavy));
    EXPECT_EQ(Stepped(), step) << "the start plays one step's worth";
    Advance(0);
    EXPECT_EQ(Stepped(), 2 * step);
    // The rest is not waited for: the window's loop comes back to it at once.
    QCoreApplication::processEvents();
    // At least, because the loop may come back to the playback more than once in one call.
    EXPECT_GE(Stepped(), 3 * step);
    // The bound keeps a stalled playback from hanging the test; about eight steps are still needed
    // here.
    for (int i = 0; i < 20 && Stepped() < 10 * step + 5; ++i)
        Advance(0);
    // Stops right after the extra events: the clock has not moved, and the played game's own
    // events begin 400 ms in at the earliest.
    EXPECT_EQ(Stepped(), 10 * step + 5);
    EXPECT_FALSE(session->Playback()->Ended());
    // The game's own events are also limited per step, so a single advance past the end need not
    // finish the replay.
    for (int i = 0; i < 100 && !session->Playback()->Ended(); ++i)
        Advance(heavy.Duration());
    EXPECT_EQ(session->Playback()->Runner().Verdict(), ReplayVerdict::Reached);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(GameSessionReplays, AReplayOverTheCheckingLimitOfEventsIsRefusedAsAFileReadingError)
{
    const Replay played = PlayedGame();
    // Pads the game to exactly MaxReplayEvents, which is still accepted; one event more is refused
    // below.
    const Replay atTheLimit = WithRearmsAtTheStart(played, MaxReplayEvents - played.Events.size());
    ASSERT_EQ(atTheLimit.Events.size(), MaxReplayEvents);
    ASSERT_TRUE(session->Watch(atTheLimit));
    EXPECT_TRUE(session->RequestStop());
    EXPECT_TRUE(boxes.errors.empty());

    Replay over = atTheLimit;
    over.Events.insert(over.Events.begin(), ReplayEvent{0, ReplayEventKind::DropRearm, 0});
    EXPECT_EQ(CheckReplay(over).verdict, ReplayVerdict::OverBudget);
    ScratchFolder folder;
    // Saving takes a replay over the limit, so the refusal is seen to come when it is to be
    // watched.
    ASSERT_TRUE(SaveReplay("over.bkr", over));
    for (bool fromFile : {false, true}) {
        boxes.errors.clear();
        EXPECT_FALSE(fromFile ? session->WatchFile(u"over.bkr"_s) : session->Watch(over)) << fromFile;
        ASSERT_EQ(boxes.errors.size(), 1u) << fromFile;
        EXPECT_EQ(boxes.errors[0].section(u'\n', 0, 0), messages[MessageId::FileReadingError]);
        // Only the replay read from a file has a file name to show in the message.
        EXPECT_EQ(boxes.errors[0].contains(u"over.bkr"_s), fromFile);
        EXPECT_FALSE(session->Watching());
        EXPECT_FALSE(session->IsPlaying());
    }
}

}  // namespace
}  // namespace brikkon::testing
