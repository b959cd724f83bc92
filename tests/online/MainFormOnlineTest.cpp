/*
 * Runs the main window's online commands and its automatic version check, then looks at what
 * reached the HTTP client, the message boxes and the document opener. A test calls Build first,
 * which hands fakes to the program and keeps plain pointers to them, and fills the recorder's
 * replies before anything asks. Modal dialogs block the call that opens them, so a timer started
 * beforehand has to read and close them from inside the dialog's own event loop. The automatic
 * check runs from the event loop instead, so those tests wait with WaitFor.
 */
#include "FakeServer.h"
#include "OnlineTestSupport.h"
#include "app/DialogButtonRow.h"
#include "app/OpenDocument.h"
#include "app/OptionsIO.h"
#include "online/AutomaticCheck.h"
#include "online/CheckingBox.h"
#include "online/NetworkHttpClient.h"
#include "online/TOptionsDlg.h"
#include "online/TVersionDlg.h"
#include "online/TWinnerNameDlg.h"
#include "shell/MainFormFixture.h"
#include "shell/MainMenu.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLabel>
#include <QTimer>

using namespace std::chrono_literals;

namespace brikkon {
namespace {

using testing::FakeJoystick;
using testing::FakeMessages;
using testing::FakeServer;
using testing::ProcessEvents;
using testing::RecordingHttp;
using testing::SessionAccess;
using testing::TestMainForm;
using testing::TestProgram;

// The main window with a recording server and, when asked, the automatic
// check a few milliseconds after start-up.
class MainFormOnline : public ::testing::Test {
protected:
    // The opener is shared state outside the fixture, so the previous one is kept and put back at
    // the end. Until then a page to be opened lands in `opened` as text.
    MainFormOnline() { previous_ = SetDocumentOpener([this](const QUrl& url) { opened << url.toString(); }); }
    ~MainFormOnline() override
    {
        // The program goes first, while the recording opener and `opened` still exist for anything
        // it does as it shuts down.
        program.reset();
        SetDocumentOpener(previous_);
    }

    // `client` (when given) takes the place of the recorder.
    void Build(std::optional<std::chrono::milliseconds> automaticCheck, const std::function<void(TOptions&)>& configure,
               std::unique_ptr<HttpClient> client = {})
    {
        auto options = std::make_unique<TOptions>();
        options->WindowSize = 0;
        // The recorder replaces the network, so nothing has to listen here. `configure` runs
        // afterwards and can put in another address, as the test with the silent server does.
        options->ServerAddress = QStringLiteral("http://127.0.0.1:9");
        configure(*options);
        auto messages = std::make_unique<FakeMessages>();
        auto recorder = std::make_unique<RecordingHttp>();
        // The plain pointers are taken before the parts are moved into the program, which then
        // owns the fakes. They hold until the program is destroyed or Build runs again.
        boxes = messages.get();
        // Stays null when a test brings its own client, so such a test must not touch `http`.
        http = client ? nullptr : recorder.get();
        ServiceParts parts;
        parts.Messages = std::move(messages);
        parts.Joystick = std::make_unique<FakeJoystick>();
        parts.Options = std::move(options);
        parts.Http = client ? std::move(client) : std::move(recorder);
        WindowParts window;
        window.AutomaticCheckDelay = automaticCheck;
        program = std::make_unique<TestProgram>(std::move(parts), std::move(window));
        form = &program->Window;
        form->show();
        form->StartAfterFirstPaint();
    }

    // Waits up to `limit` for `done`, serving events meanwhile.
    static bool WaitFor(const std::function<bool()>& done, int limit = 2000)
    {
        // The condition is tested before events are served, so one that already holds returns at
        // once. It is asked again at the end, so one that comes true in the last round still
        // counts. A condition that stays false turns the call into a plain pause of `limit`
        // milliseconds.
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < limit)
            ProcessEvents();
        return done();
    }

    // The class of the modal dialog that came up when `command` ran (it is
    // closed again), or "" when none did.
    QString ModalOf(QAction* command, QString* text = nullptr)
    {
        QString shown;
        // A timer of this call only: one that outlived it would close the
        // next call's dialog.
        QTimer closer;
        // Started with 0 ms before the command, the timer fires as soon as an event loop runs,
        // which is the loop of the dialog that trigger() opens. If no dialog comes up and no loop
        // runs, it is destroyed unfired and the result stays empty.
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, form, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                // The text has to be read before close(), while the dialog is sure to exist. For
                // any other dialog `*text` keeps its old value.
                if (auto* version = qobject_cast<TVersionDlg*>(modal); version && text)
                    *text = version->MessageStr->text();
                modal->close();
            }
        });
        closer.start(0);
        command->trigger();
        return shown;
    }

    // These go through `program`, so they need a finished Build.
    GameSession& Session() const { return program->Services.Session(); }
    TOptions& Options() const { return program->Services.Options(); }
    TGlass& Well() const { return SessionAccess::Well(Session()); }

    std::unique_ptr<TestProgram> program;
    TestMainForm* form = nullptr;
    FakeMessages* boxes = nullptr;
    RecordingHttp* http = nullptr;
    QStringList opened;

private:
    DocumentOpener previous_;
};

// A new best score whose name dialog `answer` deals with; the table shown
// after it is closed.
void EnterBestScore(GameSession& session, const std::function<void(TWinnerNameDlg&)>& answer)
{
    // The timer repeats because two dialogs follow one another inside the single call below: a
    // tick that finds the name dialog answers it, and a later tick closes the table. A single shot
    // would leave the second one open and the call would not return.
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* names = qobject_cast<TWinnerNameDlg*>(modal))
            answer(*names);
        else if (modal)
            modal->close();
    });
    player.start(5);
    EXPECT_TRUE(session.EnterBestScore(500, Variant::Tetris));
}

TEST_F(MainFormOnline, BestScoreIsSentOnlyWhenTheBoxIsTickedAndTheNameConfirmed)
{
    Build(std::nullopt, [](TOptions& o) { o.SendResults = true; });
    // There is one reply for two requests: the first request takes it and the second gets an empty
    // text.
    http->replies = {QStringLiteral("OK|||4.12|p1|x|")};
    EnterBestScore(Session(), [](TWinnerNameDlg& d) {
        d.SendResultCB->setChecked(false);
        d.Buttons->First()->click();
    });
    // The second button leaves the dialog without confirming, so no request may follow although
    // the score itself is accepted.
    EnterBestScore(Session(), [](TWinnerNameDlg& d) { d.Buttons->Second()->click(); });
    EXPECT_TRUE(http->asked.isEmpty());

    EnterBestScore(Session(), [](TWinnerNameDlg& d) {
        d.LabeledEdit1->setText(QStringLiteral("Cleo"));
        d.Buttons->First()->click();
    });
    // Stops the test here if the count is wrong, since the next line reads the second entry.
    ASSERT_EQ(http->asked.size(), 2);
    EXPECT_TRUE(http->asked[1].toString().contains(QStringLiteral("?hs&prg=Brikkon&inf=")));
    EXPECT_EQ(Session().LastName(), QStringLiteral("Cleo"));
}

TEST_F(MainFormOnline, WorldsHighscoresOpensThePageOfTheCurrentVariant)
{
    Build(std::nullopt, [](TOptions& o) { o.TetrisType = 4; });
    form->MenuItems().InternetBestScores1->trigger();
    // The variant set above comes back in the address: TetrisType 4 gives type=4.
    EXPECT_EQ(opened, QStringList{"http://127.0.0.1:9/cgi-bin/version.pl?prg=Brikkon&show&type=4"});
    EXPECT_TRUE(http->asked.isEmpty()); // the browser asks, not the program
}

TEST_F(MainFormOnline, InternetOptionsOpensTheOptionsDialog)
{
    Build(std::nullopt, [](TOptions&) {});
    EXPECT_EQ(ModalOf(form->MenuItems().InternetOptions), QStringLiteral("brikkon::TOptionsDlg"));
}

// The visible texts of the "Checking..." boxes on screen.
QStringList CheckingBoxesShown()
{
    // Searches all top-level windows of the application, so a test needs no pointer to the box.
    // Each label adds an entry, so two boxes at once would show up as two texts.
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<CheckingBox*>(window) && window->isVisible())
            for (const QLabel* label : window->findChildren<QLabel*>())
                texts << label->text();
    return texts;
}

TEST_F(MainFormOnline, CheckNewVersionShowsItIsCheckingThenReportsFailureOrTheVersionDialog)
{
    Build(std::nullopt, [](TOptions&) {});
    QList<QStringList> whileWaiting;
    // The hook runs inside Get, the one moment at which the box should be visible. It adds one
    // list per request.
    http->whileWaiting = [&] { whileWaiting << CheckingBoxesShown(); };
    // An empty text is how the client reports failure. The error goes to the fake message boxes,
    // so ModalOf finds no dialog.
    http->replies = {QString()};
    EXPECT_EQ(ModalOf(form->MenuItems().Checknewversion1), QString());
    EXPECT_EQ(boxes->errors, std::vector<QString>{"Can't connect to server!"});

    // The fourth field is the version on offer. With 4.12 the dialog says that the program is up
    // to date, and the sixth field, "x", is not shown.
    http->replies = {QStringLiteral("OK|a|b|4.12|c|x|")};
    QString text;
    EXPECT_EQ(ModalOf(form->MenuItems().Checknewversion1, &text), QStringLiteral("brikkon::TVersionDlg"));
    EXPECT_EQ(text, QStringLiteral("You have newest version."));
    ASSERT_EQ(http->asked.size(), 2);
    EXPECT_EQ(http->asked[0].toString(), QStringLiteral("http://127.0.0.1:9/cgi-bin/version.pl?version&prg=BRIKKON"));
    EXPECT_EQ(Options().LastCheck, TodayAsDate());
    // Two requests give two snapshots, each with exactly one text.
    EXPECT_EQ(whileWaiting, (QList<QStringList>{{"Checking..."}, {"Checking..."}}));
    EXPECT_TRUE(CheckingBoxesShown().isEmpty());
}

TEST_F(MainFormOnline, AutomaticCheckWithoutNewsStaysSilent)
{
    Build(1ms, [](TOptions& o) { o.LastCheck = 0; });
    // GetLater takes its reply at the moment of asking, so the list must be filled before WaitFor
    // lets the event loop start the check.
    http->replies = {QStringLiteral("OK|a|b|4.12|c|x|")};
    ASSERT_TRUE(WaitFor([&] { return Options().LastCheck == TodayAsDate(); }, 3000));
    // A pause after the answer was handled, so that a late dialog or a second request would have
    // time to appear.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(http->asked.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(form->findChild<AutomaticCheck*>()->Pending());
    EXPECT_TRUE(boxes->errors.empty());
}

// The request goes out while a game runs; its news waits for the game's end.
TEST_F(MainFormOnline, AutomaticCheckShowsItsNewsOnceAndNeverDuringAGame)
{
    Build(1ms, [](TOptions& o) { o.LastCheck = 0; });
    http->replies = {QStringLiteral("OK|a|b|5.0|c|Five is out|")};
    // The game starts before the event loop runs again, so both the request and its answer fall
    // into it.
    Well().NewGame();
    ASSERT_TRUE(Session().IsPlaying());
    QStringList shown;
    bool shownDuringGame = false;
    QTimer watch;
    // Reads and closes the version dialog whenever it appears, which also lets the blocked event
    // loop go on. A second showing would add a second entry to `shown`.
    QObject::connect(&watch, &QTimer::timeout, form, [&] {
        if (auto* version = qobject_cast<TVersionDlg*>(QApplication::activeModalWidget())) {
            shown << version->MessageStr->text();
            shownDuringGame = shownDuringGame || Session().IsPlaying();
            version->close();
        }
    });
    watch.start(5);
    // The stored version number tells that the answer has been handled: "5.0" is the fourth field
    // of the reply. The dialog text checked later is the sixth.
    ASSERT_TRUE(WaitFor([&] { return Options().NewestVersion == QStringLiteral("5.0"); }, 3000));
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(form->findChild<AutomaticCheck*>()->Pending());

    Well().EndGame();
    ASSERT_TRUE(WaitFor([&] { return !shown.isEmpty(); }, 3000));
    // Time for a wrong second showing before the list is compared. The single request at the end
    // shows that the held news came from the first answer.
    WaitFor([] { return false; }, 100);
    watch.stop();
    EXPECT_EQ(shown, QStringList{"Five is out"});
    EXPECT_FALSE(shownDuringGame);
    EXPECT_EQ(http->asked.size(), 1);
}

// A server that takes the request and never answers holds nothing up.
TEST_F(MainFormOnline, F2DuringAnUnansweredAutomaticCheckStartsAGameAtOnce)
{
    FakeServer silent(FakeServer::Mode::Silent);
    // Uses the real client, so `http` is null here and the silent server's own list tells when the
    // request has arrived.
    Build(1ms, [&](TOptions& o) {
        o.LastCheck = 0;
        o.ServerAddress = silent.Address();
    }, std::make_unique<NetworkHttpClient>());
    bool pressed = false;
    bool playingAtOnce = false;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, form, [&] {
        // Waits until the server has read the request, so the key falls into the unanswered wait.
        // The flag keeps later ticks from pressing again.
        if (pressed || silent.requests.isEmpty())
            return;
        pressed = true;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the next line sees whether the game
        // started within that very call.
        QApplication::sendEvent(form, &press);
        playingAtOnce = Session().IsPlaying();
    });
    player.start(5);
    ASSERT_TRUE(WaitFor([&] { return pressed; }, 15000));
    EXPECT_TRUE(playingAtOnce);
    EXPECT_TRUE(Session().IsPlaying());
}

TEST_F(MainFormOnline, AutomaticCheckThatIsNotDueOrNotAllowedIsNotEvenScheduled)
{
    // The first case was checked 3 below today's value and is not due yet. The second is due, with
    // a last check of 0, but the option forbids it.
    for (const auto& configure : std::vector<std::function<void(TOptions&)>>{
             [](TOptions& o) { o.LastCheck = TodayAsDate() - 3; },
             [](TOptions& o) {
                 o.LastCheck = 0;
                 o.CheckNewVersion = false;
             }}) {
        // The second round replaces the first program, and `form` and `http` then point into the
        // new one.
        Build(1ms, configure);
        EXPECT_EQ(form->findChild<AutomaticCheck*>(), nullptr);
        // Far longer than the 1 ms delay, so a check scheduled by mistake would have asked by now.
        WaitFor([] { return false; }, 50);
        EXPECT_TRUE(http->asked.isEmpty());
    }
}

} // namespace
} // namespace brikkon
