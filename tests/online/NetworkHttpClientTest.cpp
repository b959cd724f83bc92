/*
 * Tests the real HTTP client against a FakeServer on the local machine, without a network. Server
 * and client share one thread: Get and Post wait in an event loop that also serves the server, the
 * timers and the windows, so a test can look at its widgets in the middle of a request through a
 * timer set beforehand. Failures of the kinds tried here come back as an empty text, so the tests
 * compare replies with QString() and use the server's recorded requests to tell what was really
 * sent.
 */
#include "online/NetworkHttpClient.h"

#include "FakeServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace brikkon {
namespace {

using testing::FakeServer;

// Each call has a client of its own, so no connection or state carries over between cases. No
// widget is passed, so there is nothing to disable during the wait.
QString GetFrom(const FakeServer& server, std::chrono::milliseconds timeout = 5s)
{
    NetworkHttpClient client(timeout);
    return client.Get(QUrl(server.Address() + "/cgi-bin/version.pl?version&prg=brikkon"), nullptr);
}

TEST(NetworkHttpClientTest, SendsTheScriptsHeadersAndGivesTheBody)
{
    FakeServer server(FakeServer::Mode::Answer, FakeServer::Http(200, "OK|a|b|4.13|p|"));
    EXPECT_EQ(GetFrom(server), QStringLiteral("OK|a|b|4.13|p|"));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray head = server.requests[0];
    EXPECT_TRUE(head.startsWith("GET /cgi-bin/version.pl?version&prg=brikkon HTTP/1.1\r\n")) << head.data();
    // The line end belongs to each pattern, so a value with anything appended would not match.
    for (const char* header : {"Accept: text/html, */*\r\n", "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n",
                               "Content-Type: text/html\r\n"})
        EXPECT_TRUE(head.contains(header)) << header << "\n" << head.data();
}

TEST(NetworkHttpClientTest, EveryFailureGivesAnEmptyText)
{
    // The error pages carry bodies that start like good answers, so a client that ignored the
    // status would return text and fail the case.
    struct Case {
        const char* what;
        FakeServer::Mode mode;
        QByteArray response;
    };
    for (const Case& c : {Case{"hang-up", FakeServer::Mode::HangUp, {}},
                          Case{"error status", FakeServer::Mode::Answer, FakeServer::Http(500, "OK|a|b|4.13|p|")},
                          Case{"not found", FakeServer::Mode::Answer, FakeServer::Http(404, "OK|")},
                          Case{"garbage", FakeServer::Mode::Answer, QByteArray("\x01\x02garbage OK|\r\n\r\n", 20)},
                          Case{"broken transfer", FakeServer::Mode::Answer,
                               "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nOK|a|b|"}}) {
        // Names the case in a failure message, since all of them share the same lines.
        SCOPED_TRACE(c.what);
        FakeServer server(c.mode, c.response);
        EXPECT_EQ(GetFrom(server), QString());
        EXPECT_FALSE(server.requests.isEmpty()); // Qt may try again after a broken answer

    }
    // Nobody listening at all.
    NetworkHttpClient client(5s);
    QString address;
    {
        // Listening gives the server a port of its own. Leaving the block closes it again, so the
        // address is well formed but nobody answers there.
        const FakeServer gone(FakeServer::Mode::Silent);
        address = gone.Address();
    }
    EXPECT_EQ(client.Get(QUrl(address + "/cgi-bin/version.pl?version&prg=brikkon"), nullptr), QString());
}

// A body of up to 64 KB is read; a longer one fails the request however it
// is sent.
TEST(NetworkHttpClientTest, BodyLongerThan64KilobytesFailsTheRequest)
{
    // 64 * 1024 is 65536 bytes, the longest body accepted, and one more makes 65537.
    const QByteArray limit(64 * 1024, 'x');
    const QByteArray longer = limit + 'y';
    // Without Content-Length the body ends when the connection closes, so the client can notice
    // the excess only by counting what arrives. FakeServer::Http states the length up front, which
    // covers the other way.
    const QByteArray open = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n";
    struct Case {
        const char* what;
        QByteArray response;
        QString expected;
    };
    for (const Case& c : {Case{"64 KB", FakeServer::Http(200, limit), QString::fromLatin1(limit)},
                          Case{"one byte more", FakeServer::Http(200, longer), QString()},
                          Case{"one byte more, no length", open + longer, QString()},
                          Case{"a megabyte, no length", open + QByteArray(1 << 20, 'z'), QString()}}) {
        SCOPED_TRACE(c.what);
        FakeServer server(FakeServer::Mode::Answer, c.response);
        EXPECT_EQ(GetFrom(server), c.expected);
    }
}

// "/hop/N" sends the client on to "/hop/N-1" and "/hop/0" answers; "/away"
// sends it to another host.
TEST(NetworkHttpClientTest, RedirectsAreFollowedOnlyOnTheSameHostAndAtMostThreeTimes)
{
    FakeServer elsewhere(FakeServer::Mode::Answer, FakeServer::Http(200, "OK|elsewhere|"));
    const QByteArray away = "http://localhost:" + QByteArray::number(QUrl(elsewhere.Address()).port()) + "/";
    FakeServer server([&](const QByteArray& head) {
        // The second word of the request line is the path: "GET /hop/3 HTTP/1.1" gives "/hop/3".
        const QByteArray path = head.split(' ').value(1);
        const auto moved = [](const QByteArray& to) {
            return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        };
        if (path == "/away")
            return moved(away);
        // Skips the five characters of "/hop/", so "/hop/3" gives 3 and redirects to "/hop/2",
        // while "/hop/0" gives 0 and gets the answer.
        const int hops = path.mid(5).toInt();
        return hops > 0 ? moved("/hop/" + QByteArray::number(hops - 1)) : FakeServer::Http(200, "OK|moved|");
    });
    NetworkHttpClient client(5s);
    const auto get = [&](const char* path) { return client.Get(QUrl(server.Address() + path), nullptr); };
    EXPECT_EQ(get("/hop/0"), QStringLiteral("OK|moved|"));
    // Goes through 2 and 1 to 0, which is three redirects and just allowed. Starting from 4 needs
    // a fourth, so that request fails.
    EXPECT_EQ(get("/hop/3"), QStringLiteral("OK|moved|"));
    EXPECT_EQ(get("/hop/4"), QString());
    EXPECT_EQ(get("/away"), QString());
    // The empty reply alone could have other causes. This shows that the other host was not even
    // asked.
    EXPECT_TRUE(elsewhere.requests.isEmpty());
}

// A replay goes as a POST with its type; a redirect would turn it into a
// GET, so it is not followed.
TEST(NetworkHttpClientTest, PostSendsTheBodyWithItsTypeAndFollowsNoRedirect)
{
    // The redirect points to a path that would answer with text, so following it would show both
    // in the reply and as an extra request.
    FakeServer server([](const QByteArray& head) {
        return head.startsWith("POST /moved ")
                   ? QByteArray("HTTP/1.1 302 Found\r\nLocation: /here\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                   : FakeServer::Http(200, "OK|played|");
    });
    NetworkHttpClient client(5s);
    QWidget controls;
    // The length is given because the data contains a zero byte. Taken as a C string it would end
    // after five bytes, and the Content-Length check for 7 below would fail.
    const QByteArray body("BKR\x1a\x01\x00\xff", 7);
    const QByteArray type("application/x-brikkon-replay");
    EXPECT_EQ(client.Post(QUrl(server.Address() + "/here"), body, type, &controls), QStringLiteral("OK|played|"));
    EXPECT_TRUE(controls.isEnabled()) << "enabled again after the wait";
    // The server records what it has read once the head is complete, and the body may arrive
    // later. The checks therefore look at the headers and the stated length, not at the body
    // bytes.
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray head = server.requests[0];
    EXPECT_TRUE(head.startsWith("POST /here HTTP/1.1\r\n")) << head.data();
    EXPECT_TRUE(head.contains("Content-Type: application/x-brikkon-replay\r\n")) << head.data();
    EXPECT_TRUE(head.contains("Content-Length: 7\r\n")) << head.data();

    EXPECT_EQ(client.Post(QUrl(server.Address() + "/moved"), body, type, nullptr), QString());
    // One request for "/here" and one for "/moved"; a followed redirect would make three.
    EXPECT_EQ(server.requests.size(), 2);
}

// A request in the background holds nothing up and answers later.
TEST(NetworkHttpClientTest, RequestInTheBackgroundAnswersItsReceiverLater)
{
    FakeServer server(FakeServer::Mode::Answer, FakeServer::Http(200, "OK|later|"));
    NetworkHttpClient client(5s);
    QObject receiver;
    QStringList answers;
    client.GetLater(QUrl(server.Address() + "/x"), &receiver, [&](const QString& body) { answers << body; });
    // The call has to return before the answer is delivered, since no event loop has run yet. It
    // must not set the busy cursor either, because the user can go on working.
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QElapsedTimer waited;
    waited.start();
    // Serves events for the server and the client alike. The 5000 ms limit ends the loop if no
    // answer comes, and the comparison then fails instead of the test hanging.
    while (answers.isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(answers, QStringList{"OK|later|"});
}

// Counts its paints, to see that the window is served while a request waits.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(NetworkHttpClientTest, SilentServerTimesOutWhileTheWindowPaintsAndTakesNoInput)
{
    FakeServer server(FakeServer::Mode::Silent);
    PaintCounter window;
    window.resize(200, 100);
    auto* controls = new QPushButton(QStringLiteral("OK"), &window);
    window.show();
    int keysSeen = 0;
    QObject::connect(controls, &QPushButton::clicked, [&] { ++keysSeen; });

    QTimer repaint;
    // update() merely asks for a paint, which happens when the event loop gets to it. The count
    // therefore rises during the request only if the waiting client serves the window.
    QObject::connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
    repaint.start(40);
    int paintsBefore = window.paints;
    bool disabledMeanwhile = false;
    bool busyCursorMeanwhile = false;
    // Set before Get, this fires inside its wait, 150 ms into the 600. The paint count is taken
    // anew here, so the later comparison covers just the remaining time and not the window's first
    // paints.
    QTimer::singleShot(150, &window, [&] {
        paintsBefore = window.paints;
        disabledMeanwhile = !controls->isEnabled();
        busyCursorMeanwhile = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // Sent straight to the button, whatever has the focus. Space pressed and released would
        // click an enabled button, so the count of 0 shows that the input was held back.
        QApplication::sendEvent(controls, &space);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(controls, &release);
    });

    NetworkHttpClient client(600ms);
    QElapsedTimer elapsed;
    elapsed.start();
    const QString reply = client.Get(QUrl(server.Address() + "/cgi-bin/version.pl?version&prg=BRIKKON"), controls);
    const qint64 waited = elapsed.elapsed();

    EXPECT_EQ(reply, QString());
    // The lower bound sits 50 ms under the timeout to allow for a timer that fires a little early.
    // The upper one is wide, for slow machines.
    EXPECT_GE(waited, 550);
    EXPECT_LT(waited, 5000);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(busyCursorMeanwhile);
    EXPECT_GT(window.paints, paintsBefore) << "no paint after the first 150 ms of waiting";
    EXPECT_EQ(keysSeen, 0);
    // Both the button and the cursor must be back as they were, even though the request failed.
    EXPECT_TRUE(controls->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The window that waits offers what it leaves enabled (a Cancel button);
// closing it gives the request up at once. Other windows take no input.
TEST(NetworkHttpClientTest, TheWaitingWindowTakesInputAndItsClosingGivesTheRequestUp)
{
    FakeServer server(FakeServer::Mode::Silent);
    QWidget waiting;
    // This button is handed to Get and disabled during the wait. Cancel is its sibling in the same
    // window and stays usable.
    auto* controls = new QPushButton(QStringLiteral("OK"), &waiting);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &waiting);
    cancel->move(0, 40);
    QPushButton other(QStringLiteral("Elsewhere"));
    waiting.show();
    other.show();
    int cancelPressed = 0;
    QObject::connect(cancel, &QPushButton::pressed, [&] { ++cancelPressed; });
    QObject::connect(cancel, &QPushButton::clicked, &waiting, &QWidget::close);
    // Sends the press without a release. A button that receives it stays down, which the isDown()
    // check at the end relies on.
    const auto press = [](QWidget& target) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&target, &space);
    };
    QTimer::singleShot(100, &waiting, [&] {
        // The other window gets the same key as Cancel, so the two results differ only by which
        // window is waiting.
        press(other);
        press(*cancel);
        // click() also emits pressed(), which makes the second count, and then clicked(), which
        // closes the window and so ends the wait.
        cancel->click();
    });

    // The timeout is twice the 5000 ms allowed below, so a return within that limit cannot come
    // from the timeout.
    NetworkHttpClient client(10000ms);
    QElapsedTimer elapsed;
    elapsed.start();
    const QString reply = client.Get(QUrl(server.Address() + "/cgi-bin/version.pl?version&prg=BRIKKON"), controls);

    EXPECT_EQ(reply, QString());
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_FALSE(waiting.isVisible());
    EXPECT_EQ(cancelPressed, 2); // the key, then the click
    EXPECT_FALSE(other.isDown()) << "a key reached another window";
}

} // namespace
} // namespace brikkon
