#include "MainFormFixture.h"

#include "app/DataPaths.h"
#include "app/ReplayShelf.h"
#include "app/TScoresAll.h"
#include "core/GameSnapshot.h"
#include "shell/ShadowLabel.h"
#include "shell/TerminationSignals.h"
#include "support/ScratchFolder.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

// Runs `step` inside the application's loop and returns the loop's code: 0
// when the step asked the program to end, Stayed when the loop went on.
// The application's own loop also clears the end request for later tests.
constexpr int Stayed = 7;
int ExitCodeOf(const std::function<void()>& step)
{
    // Fires only when the step left the loop running; gone with this call.
    QTimer stay;
    stay.setSingleShot(true);
    QObject::connect(&stay, &QTimer::timeout, [] { QCoreApplication::exit(Stayed); });
    QTimer::singleShot(0, &stay, [&] {
        step();
        stay.start(0);
    });
    return QCoreApplication::exec();
}

class MainFormQuit : public MainFormTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    ScratchFolder folder;
};

TEST_F(MainFormQuit, AQuickExitThatCannotSaveKeepsTheGamePausedInsteadOfQuitting)
{
    Build();
    StartGame();
    // A folder in the file's place: no rename can put the game there.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"oldgame.bks"_s));
    EXPECT_EQ(ExitCodeOf([&] { Press(Qt::Key_F12); }), Stayed);
    EXPECT_EQ(boxes->errors, std::vector<QString>{u"File saving error.\n'"_s + folder.filePath(u"oldgame.bks"_s)
                                                  + u"': "_s + QString::fromLocal8Bit(std::strerror(EISDIR))});
    EXPECT_TRUE(Session().IsPlaying());
    EXPECT_TRUE(Session().Halted());
    EXPECT_FALSE(form->Screen().Banner(WellBanner::Pause).isHidden());

    // Once the way is clear the same key saves and quits.
    ASSERT_TRUE(QDir(folder.path()).rmdir(u"oldgame.bks"_s));
    EXPECT_EQ(ExitCodeOf([&] { Press(Qt::Key_Backspace); }), 0);
    EXPECT_TRUE(QFileInfo(folder.filePath(u"oldgame.bks"_s)).isFile());
}

// The window with its files in the test's folder.
class MainFormClose : public MainFormQuit {
protected:
    void BuildWithFiles()
    {
        auto messages = std::make_unique<FakeMessages>();
        boxes = messages.get();
        ServiceParts parts;
        parts.Messages = std::move(messages);
        parts.Joystick = std::make_unique<FakeJoystick>();
        parts.Options = std::make_unique<TOptions>();
        parts.Options->WindowSize = 0;
        parts.Files = DataPaths{folder.filePath(u"program"_s), folder.filePath(u"config"_s), folder.filePath(u"data"_s)};
        QDir(folder.path()).mkdir(u"program"_s);
        BuildProgram(std::move(parts));
        Session().SetLastName(u"Nora"_s);
    }

    // A running game worth a place in the empty table.
    void PlayGameOf(std::uint32_t score)
    {
        StartGame();
        GameSnapshot game = Session().Glass().TakeSnapshot();
        game.GameScore = score;
        Well().RestoreSnapshot(game);
    }

    TScoresAll StoredScores() const
    {
        TScoresAll stored;
        EXPECT_TRUE(stored.LoadFromFile(folder.filePath(u"program/bk.scr"_s)));
        return stored;
    }
};

TEST_F(MainFormClose, ClosingWithoutQuestionsEndsTheGameAndKeepsItsBestScoreUnderTheLastName)
{
    BuildWithFiles();
    PlayGameOf(900);
    EXPECT_EQ(ExitCodeOf([&] { form->CloseWithoutQuestions(); }), 0);
    EXPECT_TRUE(boxes->asked.empty());
    EXPECT_FALSE(Session().IsPlaying());
    const TScoresAll stored = StoredScores();
    EXPECT_EQ(stored.Score(Session().Glass().Variant(), 1), 900u);
    EXPECT_EQ(stored.Name(Session().Glass().Variant(), 1), u"Nora"_s);

    program.reset();
    EXPECT_TRUE(QFileInfo(folder.filePath(u"config/settings.reg"_s)).isFile());
}

// A kill between keeping a replay and writing the table, or between writing
// it and pruning, leaves replays no line names: the next start prunes them
// by the table on disk, and only by a table read whole.
TEST_F(MainFormClose, StartUpPrunesTheReplaysTheTableOnDiskDoesNotName)
{
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "a whole table" : "a short file");
        TScoresAll table;
        table.SetScore(Variant::Pentix, 1, 700);
        table.SetName(Variant::Pentix, 1, u"Kept"_s);
        ASSERT_TRUE(QDir(folder.path()).mkpath(u"program"_s));
        ASSERT_TRUE(table.SaveToFile(folder.filePath(u"program/bk.scr"_s)));
        if (!whole) {
            ASSERT_TRUE(QFile::resize(folder.filePath(u"program/bk.scr"_s), 979));
        }
        ReplayShelf shelf(folder.filePath(u"data/replays"_s));
        TScoresAll orphan = table;
        orphan.SetName(Variant::Pentix, 1, u"Orphan"_s);
        for (const TScoresAll* of : {&table, &orphan}) {
            Replay game;
            game.Start.Variant = Variant::Pentix;
            game.Events = {{0, ReplayEventKind::Drop}};
            game.Result.Score = 700;
            ASSERT_TRUE(shelf.Keep(*of, Variant::Pentix, 1, game));
        }
        BuildWithFiles();
        form->StartAfterFirstPaint();
        EXPECT_TRUE(shelf.Find(table, Variant::Pentix, 1));
        EXPECT_EQ(shelf.Find(orphan, Variant::Pentix, 1).has_value(), !whole);
        program.reset();
    }
}

TEST_F(MainFormClose, ClosingRejectsTheOpenDialogAndAnyThatOpensOnTheWayOut)
{
    BuildWithFiles();
    QDialog open(form);
    QDialog later(form);
    int laterCode = -1;
    int openCode = -1;
    EXPECT_EQ(ExitCodeOf([&] {
                  QTimer::singleShot(0, form, [&] {
                      form->CloseWithoutQuestions();
                      laterCode = later.exec();
                  });
                  openCode = open.exec();
              }),
              0);
    EXPECT_EQ(openCode, QDialog::Rejected);
    EXPECT_FALSE(open.isVisible());
    EXPECT_EQ(laterCode, QDialog::Rejected);
}

TEST(TerminationSignals, EachHandledSignalArrivesOnTheEventLoop)
{
    TerminationSignals terminations;
    std::vector<int> received;
    QEventLoop loop;
    QObject::connect(&terminations, &TerminationSignals::Received, &loop, [&](int signal) {
        received.push_back(signal);
        loop.quit();
    });
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(std::raise(signal), 0);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
}

}  // namespace
}  // namespace brikkon::testing
