/*
 * Runs the built highscores server as a child process and talks to it over real HTTP with the
 * game's own client code. The fixture starts the server, reads the address it prints and puts it
 * into the options, from which ScriptUrl then builds the request addresses. Results go in through
 * SendResult and a filled name dialog; the tests then fetch a highscore page and look for pieces
 * of its HTML. As googletest makes a new fixture object for each test, each gets its own process
 * and database, and scores can't leak from one test into another.
 */
#include "app/TOptions.h"
#include "lang/MessageTable.h"
#include "online/NetworkHttpClient.h"
#include "online/ResultSender.h"
#include "online/ServerAddress.h"
#include "online/TWinnerNameDlg.h"
#include "online/VersionCheck.h"
#include "protocol/ScriptRequest.h"
#include "server/bench/RecordedGame.h"
#include "shell/MainFormFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace brikkon {
namespace {

using testing::FakeMessages;

// The highscores server of this build, on a free port of 127.0.0.1 with a
// fresh SQLite file, stopped at the end.
class RealServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path starts at the directory of the test binary, so the server has to be built one
        // level above it.
        const QString program = QCoreApplication::applicationDirPath() + "/../brikkon-server";
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        ASSERT_TRUE(folder.isValid());
        server.setProgram(program);
        // Port 0 lets the system choose a free port, which is why the address has to be read from
        // the output below. The version and its text are what the version check test expects back.
        server.setArguments({"--port", "0", "--database", "sqlite:" + folder.filePath("results.db"),
                             "--newest-version", "4.13", "--version-text", "Faster drops"});
        server.start();
        ASSERT_TRUE(server.waitForStarted(5000));
        // It names its address once it listens.
        const QRegularExpression listening(QStringLiteral("listening on (http://[0-9.:]+)/"));
        QString said;
        while (!listening.match(said).hasMatch() && server.waitForReadyRead(5000))
            said += QString::fromUtf8(server.readAllStandardOutput());
        const auto match = listening.match(said);
        ASSERT_TRUE(match.hasMatch()) << said.toStdString() << server.readAllStandardError().toStdString();
        options.ServerAddress = match.captured(1);
    }

    void TearDown() override
    {
        // googletest calls this even when an ASSERT in SetUp failed, so it must also cope with a
        // server that never started; terminate and kill then have nothing to act on.
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
    }

    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it: the process is gone when the directory
    // with its database is deleted.
    QProcess server;
    TOptions options;
    MessageTable messages;
    NetworkHttpClient http{5s};
};

TEST_F(RealServer, SentResultAppearsOnTheVariantsPageEscaped)
{
    options.TetrisType = 5;
    FakeMessages boxes;
    {
        TWinnerNameDlg dialog(nullptr, options, messages);
        // One name checks two things: ë must survive the encoding, and "<b>&" must come back as
        // "&lt;b&gt;&amp;" instead of as markup.
        dialog.LabeledEdit1->setText(QStringLiteral("Zoë <b>&"));
        dialog.SetScore(98765);
        dialog.Country->setText(QStringLiteral(" Ísland "));
        SendResult(dialog, http, boxes);
    }
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(options.Country, QStringLiteral("Ísland"));

    const QString page = http.Get(ScriptUrl(options, ScriptQuery::HighscorePage(Variant::KidsTetris)), nullptr);
    EXPECT_TRUE(page.contains(QStringLiteral("Zoë &lt;b&gt;&amp;"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("98765")));
    EXPECT_TRUE(page.contains(QStringLiteral("Ísland")));
    const QString otherVariant = http.Get(ScriptUrl(options, ScriptQuery::HighscorePage(Variant::Tetris)), nullptr);
    // An empty page would also lack 98765, so the reply has to be shown to hold something before
    // the missing score means anything.
    EXPECT_FALSE(otherVariant.isEmpty());
    EXPECT_FALSE(otherVariant.contains(QStringLiteral("98765")));
}

// Every name keeps its letters on the way to the page, cut only to what
// the best scores keep of it.
TEST_F(RealServer, NamesOfEveryAlphabetReachThePageAsTheBestScoresKeepThem)
{
    struct Case {
        QString name;
        QString shown;
    };
    // The last name has 25 characters and is shown with its first 20, "Bartholomew Fitzgera".
    const Case cases[] = {
        {QStringLiteral("Anna"), QStringLiteral("Anna")},
        {QStringLiteral(u"Zoë"), QStringLiteral(u"Zoë")},
        {QStringLiteral(u"Łukasz"), QStringLiteral(u"Łukasz")},
        {QStringLiteral(u"Игрок"), QStringLiteral(u"Игрок")},
        {QStringLiteral(u"Ελένη"), QStringLiteral(u"Ελένη")},
        {QStringLiteral(u"€uro"), QStringLiteral(u"€uro")},
        {QStringLiteral("Bartholomew Fitzgeraldson"), QStringLiteral("Bartholomew Fitzgera")},
    };
    options.TetrisType = 2;
    options.Country = QStringLiteral(u"Україна");
    FakeMessages boxes;
    // The seven names get the scores 101 to 107. The loop over the page starts from 100 again and
    // counts in the same order, so each name is looked for beside its own score.
    int score = 100;
    for (const Case& c : cases) {
        TWinnerNameDlg dialog(nullptr, options, messages);
        dialog.LabeledEdit1->setText(c.name);
        dialog.SetScore(++score);
        SendResult(dialog, http, boxes);
    }
    EXPECT_TRUE(boxes.errors.empty());
    const QString page = http.Get(ScriptUrl(options, ScriptQuery::HighscorePage(Variant::Pentix)), nullptr);
    score = 100;
    for (const Case& c : cases) {
        const QString row = c.shown + QStringLiteral("</td><td class=\"score\">%1</td><td>").arg(++score) + options.Country;
        // The ">" in front pins the start of the name to the start of its cell, so extra
        // characters before it would fail too.
        EXPECT_TRUE(page.contains(QStringLiteral(">") + row)) << row.toStdString() << "\n" << page.toStdString();
    }
}

// The game's own client sends a recorded game after its result, and the
// server plays it to the score and marks the result.
TEST_F(RealServer, ARecordedGameSentWithItsResultIsMarkedPlayed)
{
    const Replay game = server::PlayRecordedGame(Variant::Pentix, 11, 60);
    options.TetrisType = 2;
    FakeMessages boxes;
    {
        TWinnerNameDlg dialog(nullptr, options, messages);
        dialog.LabeledEdit1->setText(QStringLiteral("Recorded"));
        // The score has to be the recording's own, or the server's playing of the game would
        // arrive at another number than the result claims.
        dialog.SetScore(game.Result.Score);
        dialog.GameReplay = game;
        SendResult(dialog, http, boxes);
    }
    EXPECT_TRUE(boxes.errors.empty());
    const QString played = http.Get(ScriptUrl(options, QString::fromStdString(PageQuery(Variant::Pentix, true))), nullptr);
    // The span follows the score directly, so the mark only counts when it stands in the row of
    // this very result.
    const QString row = QStringLiteral("Recorded</td><td class=\"score\">%1<span class=\"played\"").arg(game.Result.Score);
    EXPECT_TRUE(played.contains(row)) << played.toStdString();
    EXPECT_TRUE(played.contains(QStringLiteral("&amp;replay=")));
}

// Opens no windows and counts how often the version dialog was asked for.
struct NoUi : VersionCheckUi {
    int dialogs = 0;
    void CantConnect(const QString&) override {}
    void ShowVersionDialog() override { ++dialogs; }
};

TEST_F(RealServer, VersionCheckReadsTheNewestVersionAndItsText)
{
    NoUi ui;
    // The server's reply goes unchanged into the client's reader, so the two sides are checked
    // against each other and not against a text written down here.
    TakeVersionReply(false, http.Get(ScriptUrl(options, ScriptQuery::Version), nullptr), options, messages,
                     options.LastCheck + 100, ui);
    EXPECT_EQ(options.NewestVersion, QStringLiteral("4.13"));
    EXPECT_EQ(options.VersionMessage, QStringLiteral("Faster drops"));
    EXPECT_EQ(ui.dialogs, 1);
}

} // namespace
} // namespace brikkon
