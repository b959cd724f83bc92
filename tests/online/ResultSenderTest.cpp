/*
 * Checks the exchange that SendResult holds with the server, mostly against scripted replies. A
 * first request asks for a value, the fifth "|" field of its reply goes back as p in the result
 * request, and a replay is posted last if the server plays them and took the result. The fixture's
 * Send fills a dialog and runs the whole exchange before it returns; the tests then look at the
 * recorded requests, the error boxes and the options. These objects live as long as the test, so
 * loops have to clear what the round before left in them. The last test uses real sockets that
 * misbehave.
 */
#include "online/ResultSender.h"

#include "FakeServer.h"
#include "OnlineTestSupport.h"
#include "app/TOptions.h"
#include "app/TScoresAll.h"
#include "core/ReplayFile.h"
#include "lang/MessageTable.h"
#include "online/NetworkHttpClient.h"
#include "online/TWinnerNameDlg.h"
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"
#include "shell/MainFormFixture.h"

#include <QLineEdit>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace brikkon {
namespace {

using testing::FakeMessages;
using testing::FakeServer;
using testing::RecordingHttp;

// The result message a result request carries, decoded.
QString SentMessage(const QUrl& request)
{
    // Latin-1 turns each byte into one character, so lengths taken from the returned text are byte
    // counts. A message that can't be decoded gives a marker text, which makes a failed comparison
    // readable.
    const QString inf = QUrlQuery(request).queryItemValue(QStringLiteral("inf"));
    const auto decoded = DecodeBase32(inf.toStdString());
    return decoded ? QString::fromLatin1(*decoded) : QStringLiteral("<undecodable>");
}

class ResultSenderTest : public ::testing::Test {
protected:
    // With RecordingHttp this address only shows up in the recorded requests; the test with real
    // sockets puts its own in its place.
    ResultSenderTest() { options.ServerAddress = QStringLiteral("http://127.0.0.1:9"); }

    // The dialog as the best-score step fills it, with `country` typed and
    // the game's replay when there is one.
    void Send(HttpClient& client, const QString& name, const QString& country, std::optional<Replay> replay = {})
    {
        TWinnerNameDlg dialog(nullptr, options, messages);
        prompt = &dialog;
        dialog.LabeledEdit1->setText(name);
        dialog.SetScore(1234);
        dialog.Country->setText(country);
        dialog.GameReplay = std::move(replay);
        SendResult(dialog, client, boxes);
    }

    // A short recorded game; the sender sends it as it is, but for the name.
    static Replay Game(std::size_t events = 3)
    {
        // The events go four to a number and alternate in kind, starting with FallTick: events 0
        // to 3 get 0, event 4 gets 1. The score is the 1234 that Send puts into the dialog, so
        // result and recording agree.
        Replay replay;
        replay.Start.Seed = 99;
        for (std::size_t i = 0; i < events; ++i)
            replay.Events.push_back({std::uint32_t(i / 4), i % 2 ? ReplayEventKind::Drop : ReplayEventKind::FallTick});
        replay.Result.Score = 1234;
        return replay;
    }

    // Gives the bytes a posted replay must equal. The replay is taken by value, so setting the
    // player here leaves the caller's copy without the name.
    static QByteArray FileOf(Replay replay, const std::string& player)
    {
        replay.Player = player;
        const auto bytes = EncodeReplay(replay);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }

    TOptions options;
    MessageTable messages;
    FakeMessages boxes;
    RecordingHttp http;
    TWinnerNameDlg* prompt = nullptr; // while Send runs
};

// Cancel (or the end of the program) closes the prompt while a request is
// waited for: nothing more goes out, and no box tells of a failure.
TEST_F(ResultSenderTest, AClosedPromptSendsNothingMore)
{
    const QString plays = QStringLiteral("OK|||4.13|Pv42|text|bkr1|");
    // The prompt is closed during the first request in one round and during the second in the
    // other, and the number of requests must stop right there.
    for (int closedIn : {1, 2}) {
        SCOPED_TRACE(closedIn);
        http.asked.clear();
        http.posted.clear();
        // In round 1 the value request gets an empty reply, which with an open prompt would bring
        // up the error box. In round 2 both replies are good and a game is there, so nothing but
        // the closed prompt holds the replay back.
        http.replies = {closedIn == 1 ? QString() : plays, QStringLiteral("OK|")};
        http.whileWaiting = [&] {
            if (http.asked.size() == closedIn)
                prompt->reject();
        };
        Send(http, QStringLiteral("Anna"), QString(), Game());
        EXPECT_EQ(http.asked.size(), closedIn);
        EXPECT_TRUE(http.posted.isEmpty());
        EXPECT_TRUE(boxes.errors.empty());
    }
}

TEST_F(ResultSenderTest, AsksForTheValueThenSendsTheResultWithIt)
{
    options.TetrisType = 3;
    // Split at "|", Pv42 is the fifth field, after OK, a, b and 4.13. It must come back as p in
    // the result message.
    http.replies = {QStringLiteral("OK|a|b|4.13|Pv42|text|")};
    Send(http, QStringLiteral("Anna"), QString());
    ASSERT_EQ(http.asked.size(), 2);
    EXPECT_EQ(http.asked[0].toString(), QStringLiteral("http://127.0.0.1:9/cgi-bin/version.pl?version&prg=brikkon"));
    EXPECT_TRUE(http.asked[1].toString().startsWith(
        QStringLiteral("http://127.0.0.1:9/cgi-bin/version.pl?hs&prg=Brikkon&inf=")));
    // The text up to "z=" has 48 characters, and two zeros fill it to 50. Base32 turns 5 bytes
    // into 8 characters, so a multiple of 5 leaves no partly filled group at the end.
    EXPECT_EQ(SentMessage(http.asked[1]), QStringLiteral("type=3|name=Anna|score=1234|key=X|p=Pv42|add=|z=00"));
    EXPECT_EQ(http.hadControls, (QList<bool>{true, true})); // the buttons are off while waiting
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ResultSenderTest, TheReplayFollowsAnAcceptedResultWithTheSamePOnlyToAServerThatPlaysThem)
{
    // The seventh field names the replay format the server plays. It counts only when a "|" ends
    // it, as the case of the field not ended shows.
    const QString plays = QStringLiteral("OK|||4.13|Pv42|text|bkr1|");
    // The first case is the one in which the replay goes out. Each later case changes a single
    // thing of it, so a failure points to the condition that was not kept.
    const struct {
        const char* what;
        QString value;
        QString result;
        std::optional<Replay> replay;
        bool sent;
    } cases[] = {
        {"a server that plays replays took the result", plays, QStringLiteral("OK|"), Game(), true},
        {"no replay field", QStringLiteral("OK|||4.13|Pv42|text|"), QStringLiteral("OK|"), Game(), false},
        {"another replay format", QStringLiteral("OK|||4.13|Pv42|text|bkr2|"), QStringLiteral("OK|"), Game(), false},
        {"the field not ended", QStringLiteral("OK|||4.13|Pv42|text|bkr1"), QStringLiteral("OK|"), Game(), false},
        {"the result refused", plays, QStringLiteral("ERROR|p already used|"), Game(), false},
        {"no answer to the result", plays, QString(), Game(), false},
        {"no recorded game", plays, QStringLiteral("OK|"), std::nullopt, false},
        {"a replay over 256 KB", plays, QStringLiteral("OK|"), Game(300000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        http.asked.clear();
        http.posted.clear();
        http.postedTypes.clear();
        http.hadControls.clear();
        // The third reply is there for the replay request, which only the first case makes.
        http.replies = {c.value, c.result, QStringLiteral("OK|played|")};
        Send(http, QStringLiteral(u"Zoë"), QString(), c.replay);
        // Value, result and replay make three requests; without the replay it stays at two.
        ASSERT_EQ(http.asked.size(), c.sent ? 3 : 2);
        // This holds in the refused and unanswered cases too: once the value request has
        // succeeded, a failed result brings up no box.
        EXPECT_TRUE(boxes.errors.empty());
        if (!c.sent) {
            EXPECT_TRUE(http.posted.isEmpty());
            continue;
        }
        EXPECT_EQ(http.asked[2].toString(), QStringLiteral("http://127.0.0.1:9/cgi-bin/version.pl?replay&prg=Brikkon&p=Pv42"));
        // The result message carries ë as the single byte EB, but the replay file holds the player
        // in UTF-8, so the comparison would fail if the sender reused the message's bytes.
        ASSERT_EQ(http.posted.size(), 1);
        // The name as it was sent with the result ("Zo\xEB"), in UTF-8.
        EXPECT_EQ(http.posted[0], FileOf(*c.replay, "Zo\xC3\xAB"));
        EXPECT_EQ(http.postedTypes[0], QByteArrayLiteral("application/x-brikkon-replay"));
        EXPECT_TRUE(http.hadControls[2]) << "the buttons are off while the replay goes";
    }
}

TEST_F(ResultSenderTest, NamesAndCountriesGoAsTypedAndTheCountryIsKeptTrimmed)
{
    struct Case {
        // The country in the options before sending, while "typed" is what stands in the dialog's
        // field.
        const char* stored;
        const char* name;
        const char* typed;
        const char* reply;
        const char* message; // up to "|z="
        const char* storedAfter;
    };
    // Separators in names and countries are not escaped: "A|b=c" goes out as it is. A stored "
    // Peru " is sent trimmed when nothing was typed, and the stored text keeps its blanks; a typed
    // "  Austria  " is trimmed both in the message and in the options.
    for (const Case c : {
             Case{"", "A|b=c", "", "OK|||4|p|x|", "type=0|name=A|b=c|score=1234|key=X|p=p|add=", ""},
             Case{"", "", "  Austria  ", "OK|||4|p|x|", "type=0|name=|score=1234|key=X|p=p|add=Austria", "Austria"},
             Case{" Peru ", "Bo", "", "OK|||4|p|x|", "type=0|name=Bo|score=1234|key=X|p=p|add=Peru", " Peru "},
             Case{"", "Bo", "a|=b", "OK|||4|p|x|", "type=0|name=Bo|score=1234|key=X|p=p|add=a|=b", "a|=b"},
             // Fewer than five "|": p is empty and the result still goes.
             Case{"", "Bo", "", "OK|a|b|4.13|p", "type=0|name=Bo|score=1234|key=X|p=|add=", ""},
             Case{"", "Bo", "", "OKAY", "type=0|name=Bo|score=1234|key=X|p=|add=", ""},
         }) {
        SCOPED_TRACE(c.message);
        options.Country = QString::fromLatin1(c.stored);
        http.asked.clear();
        // One reply is enough here, since the checks end with the result request and don't depend
        // on its answer.
        http.replies = {QString::fromLatin1(c.reply)};
        Send(http, QString::fromLatin1(c.name), QString::fromLatin1(c.typed));
        ASSERT_EQ(http.asked.size(), 2);
        const QString sent = SentMessage(http.asked[1]);
        const QString start = QString::fromLatin1(c.message) + "|z=";
        EXPECT_TRUE(sent.startsWith(start)) << sent.toStdString();
        // The zeros after "z=" fill the message to a multiple of 5, and there are at most four of
        // them. The message for Peru has 47 characters up to "z=" and so gets three zeros, making
        // 50.
        EXPECT_EQ(sent.size() % 5, 0);
        EXPECT_LT(sent.size() - start.size(), 5);
        EXPECT_EQ(sent.mid(start.size()), QString(sent.size() - start.size(), u'0'));
        EXPECT_EQ(options.Country, QString::fromLatin1(c.storedAfter));
    }
}

// The name goes out in the bytes the best scores keep for it, and the
// country in the same encoding, cut to the 40 bytes the server takes.
TEST_F(ResultSenderTest, NameAndCountryGoInTheEncodingOfTheBestScores)
{
    struct Case {
        QString name;
        QString country;
        std::string sentName;
        std::string sentCountry;
    };
    // Both limits count bytes, not letters. Ten Cyrillic letters fill the 20 bytes of a name. The
    // first 20 characters of the country are 19 letters and a space, 39 bytes; one more letter
    // would make 41, over the limit of 40, so it is left out whole instead of being split.
    const QString cyrillic = QStringLiteral(u"Александрович Константинопольский");
    // Text that fits Windows-1252 goes with one byte a character: ë is EB, € is 80, Ö is D6. Ł has
    // no place there, so that name goes in UTF-8 and starts with C5 81. The 25 plain letters are
    // cut to 20.
    const Case cases[] = {
        {QStringLiteral(u"Zoë"), QStringLiteral(u"Österreich"), "Zo\xEB", "\xD6sterreich"},
        {QStringLiteral(u"€uro"), QString(), "\x80uro", ""},
        {QStringLiteral(u"Łukasz"), QStringLiteral(u"Polska"), "\xC5\x81ukasz", "Polska"},
        {QStringLiteral(u"Игрок"), QStringLiteral(u"Россия"), QStringLiteral(u"Игрок").toStdString(),
         QStringLiteral(u"Россия").toStdString()},
        {QStringLiteral(u"Ελένη"), QString(), QStringLiteral(u"Ελένη").toStdString(), ""},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), QString(), "abcdefghijklmnopqrst", ""},
        {cyrillic, cyrillic, cyrillic.left(10).toStdString(), cyrillic.left(20).toStdString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        options.Country.clear();
        http.asked.clear();
        http.replies = {QStringLiteral("OK|||4|p|x|")};
        Send(http, c.name, c.country);
        ASSERT_EQ(http.asked.size(), 2);
        // Decoded to raw bytes here instead of through SentMessage, because the comparison is
        // about the encoding itself.
        const auto decoded = DecodeBase32(QUrlQuery(http.asked[1]).queryItemValue(QStringLiteral("inf")).toStdString());
        ASSERT_TRUE(decoded);
        const auto sent = ParseResultMessage(*decoded);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->name, c.sentName);
        EXPECT_EQ(sent->country, c.sentCountry);
        TScoresAll table;
        table.SetName(Variant::Tetris, 1, c.name);
        const auto& field = table.ToBytes();
        // In the table's bytes the first entry starts with the length of the name, and the name
        // follows. Comparing with it ties the sent name to what the table really stores, not just
        // to the expected values above.
        EXPECT_EQ(sent->name, std::string(reinterpret_cast<const char*>(field.data() + 1), field[0]));
    }
}

TEST_F(ResultSenderTest, WithoutAnOkReplyThePlayerIsToldOnceAndNothingIsSentButTheCountryIsKept)
{
    // No reply, a refusal and a page from something that isn't the script: none of them starts
    // with OK, and they must be treated alike.
    for (const char* reply : {"", "ERROR|invalid|", "<html>Bad gateway</html>"}) {
        SCOPED_TRACE(reply);
        options.Country.clear();
        boxes.errors.clear();
        http.asked.clear();
        http.replies = {QString::fromLatin1(reply)};
        Send(http, QStringLiteral("Anna"), QStringLiteral(" Chile "));
        EXPECT_EQ(http.asked.size(), 1);
        EXPECT_EQ(boxes.errors, std::vector<QString>{"Can't connect to server!"});
        // The typed country is kept, trimmed, though the exchange failed, so the player needn't
        // type it again.
        EXPECT_EQ(options.Country, QStringLiteral("Chile"));
    }
}

TEST_F(ResultSenderTest, ServersThatFailTheValueRequestGiveTheMessageAndNoResultRequest)
{
    struct Case {
        const char* what;
        FakeServer::Mode mode;
        QByteArray response;
    };
    // The case with status 500 has a body that would be a good reply, so it shows that the status
    // decides and not the text.
    for (const Case& c : {Case{"never answers", FakeServer::Mode::Silent, {}},
                          Case{"closes the connection", FakeServer::Mode::HangUp, {}},
                          Case{"error status", FakeServer::Mode::Answer, FakeServer::Http(500, "OK|||4|p|")},
                          Case{"garbage", FakeServer::Mode::Answer, "\x7f\x10 <<garbage>>\r\n\r\n"}}) {
        SCOPED_TRACE(c.what);
        FakeServer server(c.mode, c.response);
        options.ServerAddress = server.Address();
        boxes.errors.clear();
        // The short limit keeps the round with the silent server from holding up the run.
        NetworkHttpClient client(300ms);
        Send(client, QStringLiteral("Anna"), QString());
        EXPECT_EQ(boxes.errors, std::vector<QString>{"Can't connect to server!"});
        // The count of requests is left open. What matters is that at least one arrived and that
        // those that did ask for the value, so no result went out.
        ASSERT_FALSE(server.requests.isEmpty());
        for (const QByteArray& request : server.requests)
            EXPECT_TRUE(request.startsWith("GET /cgi-bin/version.pl?version&prg=brikkon ")) << request.data();
    }
}

} // namespace
} // namespace brikkon
