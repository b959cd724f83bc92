#include "MainFormFixture.h"

#include "app/TOptions.h"
#include "core/ManualTimer.h"
#include "lang/MessageTable.h"
#include "shell/GameSession.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

// The window as the session sees it: what it was told to show.
struct FakeView : SessionView, BestScoreUi {
    bool pauseBanner = false;
    bool gameOver = false;
    QString banner;
    std::vector<QString> notes;
    mutable std::vector<std::string> traces;

    void ShowPauseBanner(bool shown) override { pauseBanner = shown; }
    void HideGameOver() override { gameOver = false; }
    void ShowGameOver() override { gameOver = true; }
    void Trace(const char* what, int value) const override
    {
        traces.push_back(what + (" " + std::to_string(value)));
    }
    BestScoreUi& BestScoreSteps() override { return *this; }
    void WatchingChanged(const QString& text) override { banner = text; }
    void ShowNote(const QString& text) override { notes.push_back(text); }

    void PlaySound(const QString&) override {}
    std::optional<QString> AskName(const QString&, std::uint32_t) override { return std::nullopt; }
    void ShowBestScores() override {}
};

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest()
    {
        auto timers = std::make_unique<ManualTimerFactory>();
        clock = timers.get();
        session = std::make_unique<GameSession>(view, std::move(timers), options, boxes, messages);
        session->CreateWell(GameSettings{});
    }

    void Start()
    {
        session->NewGame();
        ASSERT_TRUE(session->PieceActive());
    }

    // The pause as every place that shows it sees it.
    void ExpectPlayerPause(bool paused)
    {
        EXPECT_EQ(session->PlayerPaused(), paused);
        EXPECT_EQ(view.pauseBanner, paused);
        EXPECT_EQ(session->Halted(), paused);
        EXPECT_EQ(session->PieceActive(), !paused);
        EXPECT_EQ(clock->Timer(TimerPurpose::Fall).Enabled(), !paused);
    }

    FakeView view;
    TOptions options;
    FakeMessages boxes;
    MessageTable messages;
    ManualTimerFactory* clock = nullptr;
    std::unique_ptr<GameSession> session;
};

TEST_F(GameSessionTest, ThePlayersPauseIsOneStateThatTheBannerAndTheWellFollow)
{
    Start();
    session->TogglePause();
    ExpectPlayerPause(true);
    // A silent hold and its end while paused leave the player's pause alone.
    session->SetPaused(true);
    session->SetPaused(session->PlayerPaused());
    ExpectPlayerPause(true);
    session->TogglePause();
    ExpectPlayerPause(false);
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
        boxes.whileAsking = [&] { heldWhileAsking = !session->PieceActive() && session->Halted(); };
        EXPECT_FALSE(session->RequestStop());
        EXPECT_TRUE(heldWhileAsking);
        EXPECT_TRUE(session->IsPlaying());
        ExpectPlayerPause(paused);
        session->EndGame();
    }
}

TEST_F(GameSessionTest, AStopAgreedToEndsTheGameAndItsPauseAndTheNextGamePausesAtTheFirstPress)
{
    Start();
    session->TogglePause();
    boxes.answer = mrYes;
    EXPECT_TRUE(session->RequestStop());
    EXPECT_EQ(boxes.asked, std::vector{MessageBoxMode::StopPlaying});
    EXPECT_FALSE(session->IsPlaying());
    EXPECT_FALSE(session->PlayerPaused());
    EXPECT_FALSE(view.pauseBanner);
    EXPECT_TRUE(view.gameOver);

    Start();
    EXPECT_FALSE(view.gameOver);
    session->TogglePause();
    ExpectPlayerPause(true);
}

TEST_F(GameSessionTest, TheCloseQuestionEndsARunningGameOnlyWhenAgreedTo)
{
    EXPECT_TRUE(session->ConfirmClose());
    EXPECT_TRUE(boxes.asked.empty());
    Start();
    boxes.answer = mrCancel;
    EXPECT_FALSE(session->ConfirmClose());
    ExpectPlayerPause(false);
    boxes.answer = mrYes;
    EXPECT_TRUE(session->ConfirmClose());
    EXPECT_EQ(boxes.asked, (std::vector{MessageBoxMode::ExitGame, MessageBoxMode::ExitGame}));
    EXPECT_FALSE(session->IsPlaying());
}

class GameSessionFiles : public GameSessionTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    ScratchFolder folder;
};

TEST_F(GameSessionFiles, AFailedQuickSaveKeepsTheGamePausedEvenFromAHold)
{
    Start();
    // A folder in the file's place: no rename can put the game there.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"oldgame.bks"_s));
    session->SetPaused(true);
    EXPECT_FALSE(session->QuickSave());
    EXPECT_EQ(boxes.errors, std::vector<QString>{messages[MessageId::FileSavingError]});
    EXPECT_TRUE(session->IsPlaying());
    ExpectPlayerPause(true);
}

TEST_F(GameSessionFiles, AQuickSaveWritesAGameThatLoadsPausedAndAnyOtherFileIsRefused)
{
    EXPECT_TRUE(session->QuickSave());  // nothing to save
    Start();
    session->SetLastName(u"Ada"_s);
    EXPECT_TRUE(session->QuickSave());
    session->EndGame();
    ASSERT_FALSE(session->IsPlaying());

    EXPECT_TRUE(session->LoadGameFile(u"oldgame.bks"_s));
    EXPECT_TRUE(session->IsPlaying());
    ExpectPlayerPause(true);
    EXPECT_FALSE(session->LoadGameFile(u"oldgame.bks"_s));  // a game runs
    EXPECT_EQ(boxes.errors, std::vector<QString>{messages[MessageId::FileReadingError]});
    EXPECT_EQ(session->LastName(), u"Ada"_s);
}

}  // namespace
}  // namespace brikkon::testing
