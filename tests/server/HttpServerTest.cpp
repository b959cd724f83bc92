/*
 * Runs a real HttpServer on a loopback port for each case and checks what comes back over raw
 * sockets: statuses, headers, closed connections and the time they take. The fixture builds a
 * SQLite result store, the highscore service on it and the server, binds the port and then calls
 * Run on a second thread, while the case plays the clients. A case that submits a result first
 * asks for a version reply and puts its fifth field, p, into the result message; the same p later
 * finds the stored result. Many expected numbers follow from the limits in ShortLimits.
 */
#include "server/HttpServer.h"

#include "ServerTestSupport.h"
#include "protocol/Base32.h"
#include "core/ReplayFile.h"
#include "protocol/ResultMessage.h"
#include "server/bench/RecordedGame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <thread>

namespace brikkon::server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A plain TCP client from a chosen loopback address, so that the bytes on
// the wire are exactly those of the case.
class RawClient {
public:
    RawClient(int port, const char* from = "127.0.0.1") : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, from, &address.sin_addr);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // A server that neither answers nor closes makes recv fail after 10 s, which ends the read
        // loops below instead of hanging the test.
        const timeval wait{10, 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    // The destructor closes the descriptor, so a copy would close it twice.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient() { ::close(socket_); }

    bool Connected() const { return connected_; }

    // Some cases go on sending after the server has closed. MSG_NOSIGNAL turns that into a failed
    // send, which is ignored here, where SIGPIPE would end the test process.
    void Send(const std::string& bytes) { (void)::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // Everything up to the server's close (or 10 s of silence).
    std::string ReadToClose()
    {
        std::string all;
        char chunk[4096];
        ssize_t got = 0;
        // Zero means an orderly close and a negative value an error or the timeout; both end the
        // loop. A connection dropped without an answer therefore reads as an empty string.
        while ((got = ::recv(socket_, chunk, sizeof chunk, 0)) > 0)
            all.append(chunk, static_cast<std::size_t>(got));
        return all;
    }

    // One answer on a kept connection, its body as long as Content-Length.
    std::string ReadAnswer()
    {
        std::string all;
        char chunk[4096];
        for (;;) {
            const std::size_t end = all.find("\r\n\r\n");
            if (end != std::string::npos) {
                // The number starts 16 characters after the start of the header's name, and stoul
                // stops at the line end. With the blank line found at 120 and a length of 3, the
                // answer is complete at 127 bytes. Without the header the size counts as 0, so the
                // answer is complete at its blank line.
                const std::size_t length = all.find("Content-Length: ");
                const std::size_t size = length == std::string::npos ? 0 : std::stoul(all.substr(length + 16));
                if (all.size() >= end + 4 + size)
                    return all;
            }
            const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
            // On a close or timeout the incomplete answer is returned as it is and left to the
            // caller's checks.
            if (got <= 0)
                return all;
            all.append(chunk, static_cast<std::size_t>(got));
        }
    }

private:
    int socket_;
    bool connected_ = false;
};

// Extra header lines must bring their own line ends, as the last one added here is the blank line
// that ends the headers.
std::string Get(const std::string& target, const std::string& headers = "")
{
    return "GET " + target + " HTTP/1.1\r\nHost: x\r\nAccept: text/html, */*\r\n" + headers + "\r\n";
}

// The code stands after the nine characters of the version and the space. An empty answer, from a
// connection closed without one, gives 0.
int Status(const std::string& answer)
{
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
}

std::string Body(const std::string& answer)
{
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? "" : answer.substr(end + 4);
}

constexpr const char* VersionTarget = "/cgi-bin/version.pl?version&prg=brikkon";

// The service behind real HTTP on a free loopback port, with short waits so
// that the cases of slow clients take a moment.
class HttpServerTest : public testing::Test {
protected:
    // A change here shifts the cases: they count on three connections per address and three
    // requests per connection, and their time bounds are chosen around these waits.
    static HttpLimits ShortLimits()
    {
        HttpLimits limits;
        limits.maxConnections = 8;
        limits.maxConnectionsPerAddress = 3;
        limits.idleTimeout = 2000ms;
        limits.headerDeadline = 1500ms;
        limits.bodyDeadline = 1500ms;
        limits.requestsPerConnection = 3;
        limits.databaseDeadline = 500ms;
        return limits;
    }

    void SetUp() override
    {
        // Port 0 lets the system pick a free one, so test runs side by side do not collide.
        // Binding comes before the thread starts, so port_ is known to the case and a failure
        // leaves no thread behind.
        port_ = http_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { http_->Run(); });
    }
    void TearDown() override
    {
        // One case resets http_ and two join the thread themselves, so both are checked. Stop has
        // to come before join, because Run goes on until it is told to end; a thread left unjoined
        // would terminate the process when destroyed.
        if (http_)
            http_->Stop();
        if (thread_.joinable())
            thread_.join();
    }

    // Uses a connection of its own, which is closed on return and so does not hold a place under
    // the caps.
    std::string Ask(const std::string& request, const char* from = "127.0.0.1")
    {
        RawClient client(port_, from);
        client.Send(request);
        return client.ReadAnswer();
    }

    // The order of these members matters: the store opens a file in the folder, the service is
    // built on the store and the server on the service. They are destroyed in reverse, so none
    // goes before what is built on it.
    test::ScratchFolder folder_;
    std::unique_ptr<ResultStore> store_ = OpenResultStore("sqlite:" + (folder_.Path() / "h.db").string());
    HighscoreService service_{*store_, TokenSigner("the secret of this test"), {"4.12", "", {0, 0, 0}, {}}};
    static TrustedProxies Balancer()
    {
        TrustedProxies proxies;
        proxies.Add(BalancerAddress);
        return proxies;
    }

    // Sends a result from `from`, the request preceded by `before`; the
    // address it was stored under, or the answer when it was not stored.
    std::string StoredFrom(const char* from, const std::string& before, const std::string& headers = "")
    {
        const std::string p = ReplyFields(Body(Ask(Get(VersionTarget))), 5)[4];
        const std::string inf = EncodeBase32(BuildResultMessage({.type = 0, .name = "B", .score = "9", .p = p, .country = ""}));
        const std::string answer = Ask(before + Get("/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + inf, headers), from);
        // The lookup by p does not rely on what the reply said. When nothing was stored, the raw
        // answer is returned, so a failed comparison shows it and a caller can take its status.
        const auto stored = store_->ResultOfToken(p);
        return stored ? stored->address : answer;
    }

    static constexpr const char* BalancerAddress = "127.0.0.9";

    // Reset by the test of stopping, which times the server's end.
    std::optional<HttpServer> http_{std::in_place, service_, ShortLimits(), Balancer()};
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpServerTest, TheGamesThreeRequestsWorkOnOneKeptConnection)
{
    RawClient client(port_);
    client.Send(Get(VersionTarget));
    const std::string value = client.ReadAnswer();
    EXPECT_EQ(Status(value), 200);
    EXPECT_NE(value.find("Cache-Control: no-store"), std::string::npos);
    const std::string p = ReplyFields(Body(value), 5)[4];

    // The name is sent with the single byte EB and must appear on the page as the UTF-8 pair C3
    // AB, so the case also covers the conversion of the text.
    const std::string inf = EncodeBase32(BuildResultMessage({.type = 2, .name = "Zo\xEB", .score = "77", .p = p, .country = ""}));
    client.Send(Get("/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + inf));
    const std::string sent = client.ReadAnswer();
    EXPECT_EQ(Status(sent), 200);
    EXPECT_EQ(Body(sent), "OK|");

    // The third request is the last this connection may carry.
    client.Send(Get("/cgi-bin/version.pl?prg=Brikkon&show&type=2"));
    const std::string page = client.ReadToClose();
    EXPECT_EQ(Status(page), 200);
    EXPECT_NE(page.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("Connection: close"), std::string::npos);
    EXPECT_NE(page.find("Zo\xC3\xAB</td><td class=\"score\">77"), std::string::npos);
}

// The bodies announced here are not sent in full: of 268435456 bytes only two follow. The expected
// refusal thus shows that the server did not wait for the rest.
TEST_F(HttpServerTest, RequestsAreJudgedOnTheirHeadersBeforeAnyBodyIsRead)
{
    // Get adds Host and Accept, so this request carries 53 header lines in all.
    std::string manyFields;
    for (int i = 0; i < 51; ++i)
        manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"unknown path", Get("/"), 404},
        {"unknown variant", Get("/cgi-bin/version.pl?prg=Brikkon&show&type=9"), 400},
        {"POST announcing 256 MB", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 268435456\r\n\r\nxx", 405},
        {"GET with a body", Get(VersionTarget, "Content-Length: 268435456\r\n") + "xx", 413},
        {"GET with a chunked body", Get(VersionTarget, "Transfer-Encoding: chunked\r\n") + "10\r\n", 413},
        {"compressed request", Get(VersionTarget, "Content-Encoding: gzip\r\n"), 415},
        {"51 header fields", Get(VersionTarget, manyFields), 431},
        {"headers over 8 KB", Get(VersionTarget, "X-Big: " + std::string(9000, 'a') + "\r\n"), 431},
        {"malformed request line", "GET\r\n\r\n", 400},
        {"many ranges", Get(VersionTarget, "Range: bytes=0-0,1-1,2-2,3-3\r\n"), 200},
    };
    for (const auto& c : cases) {
        const std::string answer = Ask(c.request);
        EXPECT_EQ(Status(answer), c.status) << c.what << ": " << answer.substr(0, 300);
        // A request for several ranges gets the whole reply with status 200, not a multipart body.
        EXPECT_EQ(answer.find("multipart"), std::string::npos) << c.what;
        // After these refusals, bytes of the request may still be unread. On a kept connection
        // they would be taken for the start of the next request, so the answer has to announce the
        // close.
        if (c.status >= 405) {
            EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.what;
        }
    }
}

// The length is taken from the body, so the request is complete and consistent; cases that need a
// false or missing length write their request out themselves.
std::string Post(const std::string& target, const std::string& body, const std::string& headers = "")
{
    return "POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-brikkon-replay\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body;
}

TEST_F(HttpServerTest, AReplayPostedAfterItsResultIsPlayedAndDownloadedAsSent)
{
    // The result is submitted with the score this recorded game ended on, so result and replay
    // agree.
    const Replay game = PlayRecordedGame(Variant::KidsTetris, 3, 50);
    const auto encoded = EncodeReplay(game);
    const std::string bytes(encoded.begin(), encoded.end());
    RawClient client(port_);
    client.Send(Get(VersionTarget));
    const std::string p = ReplyFields(Body(client.ReadAnswer()), 5)[4];
    const std::string inf = EncodeBase32(
        BuildResultMessage({.type = 5, .name = "Kid", .score = std::to_string(game.Result.Score), .p = p, .country = ""}));
    client.Send(Get("/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + inf));
    ASSERT_EQ(Body(client.ReadAnswer()), "OK|");
    // As curl sends a larger body: it waits to be told to go on. The third
    // request is the connection's last.
    client.Send("POST /cgi-bin/version.pl?replay&prg=Brikkon&p=" + p + " HTTP/1.1\r\nHost: x\r\n"
                "Content-Type: application/x-brikkon-replay\r\nExpect: 100-continue\r\nContent-Length: " +
                std::to_string(bytes.size()) + "\r\n\r\n");
    // The interim answer ends at its blank line, where ReadAnswer returns, so the body is sent
    // only after the server has asked for it.
    const std::string interim = client.ReadAnswer();
    EXPECT_TRUE(interim.starts_with("HTTP/1.1 100 Continue\r\n")) << interim;
    client.Send(bytes);
    const std::string played = client.ReadToClose();
    EXPECT_EQ(Status(played), 200) << played;
    EXPECT_EQ(Body(played), "OK|played|");

    const std::int64_t id = store_->ResultOfToken(p)->id;
    const std::string download = Ask(Get("/cgi-bin/version.pl?prg=Brikkon&replay=" + std::to_string(id)));
    EXPECT_EQ(Status(download), 200);
    EXPECT_NE(download.find("Content-Type: application/x-brikkon-replay\r\n"), std::string::npos);
    // The file name carries the type and the score of the stored result, 5 being the type
    // submitted above.
    EXPECT_NE(download.find("Content-Disposition: attachment; filename=\"brikkon-5-" + std::to_string(game.Result.Score) +
                            ".bkr\"\r\n"),
              std::string::npos)
        << download.substr(0, 400);
    // Compared as a bool, so a failure does not print the binary replay.
    EXPECT_TRUE(Body(download) == bytes);
}

// A replay may have 262144 bytes, so 262145 is the first length refused. 4294967296 is one more
// than 32 bits can hold and would become 0 in a narrower type, passing for an empty body. With
// these lengths only three bytes are sent, so the refusal cannot come from counting what arrived.
TEST_F(HttpServerTest, ABodyIsBoundedByItsAnnouncedLengthBeforeItIsRead)
{
    // The x given for p is not a signed value. Requests with a wrong length, type or method are
    // refused for that, while the complete POST gets as far as the check of p and ends in 403.
    const std::string target = "/cgi-bin/version.pl?replay&prg=Brikkon&p=x";
    // The blank line is left out, so that a case can add its own length or encoding before it ends
    // the headers.
    const std::string head = "POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-brikkon-replay\r\n";
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"no Content-Length", head + "\r\nBKR", 411},
        {"a chunked body", head + "Transfer-Encoding: chunked\r\n\r\n3\r\nBKR\r\n0\r\n\r\n", 411},
        {"announcing one byte over 256 KB", head + "Content-Length: 262145\r\n\r\nBKR", 413},
        {"announcing 4 GB", head + "Content-Length: 4294967296\r\n\r\nBKR", 413},
        {"a POST elsewhere", Post(VersionTarget, "BKR"), 405},
        {"another type", "POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\nBKR", 415},
        {"a p nobody signed", Post(target, "BKR"), 403},
        {"PUT", "PUT " + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nBKR", 405},
    };
    for (const auto& c : cases) {
        const std::string answer = Ask(c.request);
        EXPECT_EQ(Status(answer), c.status) << c.what << ": " << answer.substr(0, 300);
    }
}

// A byte every 100 ms keeps the connection from looking idle, so the 2000 ms idle timeout does not
// end it and the 1500 ms body deadline has to. The sender would go on for 3 s, so a close within
// 2500 ms is not caused by its stopping.
TEST_F(HttpServerTest, ABodyThatTricklesIsCutOffAtItsDeadline)
{
    RawClient trickling(port_, "127.0.0.6");
    trickling.Send("POST /cgi-bin/version.pl?replay&prg=Brikkon&p=x HTTP/1.1\r\nHost: x\r\n"
                   "Content-Type: application/x-brikkon-replay\r\nContent-Length: 1000\r\n\r\n");
    const auto start = Clock::now();
    std::thread trickle([&] {
        for (int i = 0; i < 30; ++i) {
            trickling.Send("a");
            std::this_thread::sleep_for(100ms);
        }
    });
    EXPECT_EQ(Status(Ask(Get(VersionTarget))), 200) << "others are served meanwhile";
    // These checks use EXPECT because a failed ASSERT would return past the join, and destroying a
    // joinable thread ends the process.
    EXPECT_EQ(trickling.ReadToClose(), "");
    EXPECT_LT(Clock::now() - start, 2500ms) << "the trickling body was not cut off at its deadline";
    trickle.join();
}

// The silent client meets the 2000 ms idle timeout. The other never ends its request line but
// sends a byte every 100 ms, which defeats that timeout and leaves the 1500 ms header deadline. It
// would send for 4 s, longer than the 3500 ms bound, so a server that merely waits for it to
// finish fails the case.
TEST_F(HttpServerTest, SlowAndSilentClientsAreDroppedWhileOthersAreServed)
{
    const auto start = Clock::now();
    RawClient silent(port_, "127.0.0.2");
    RawClient trickling(port_, "127.0.0.3");
    trickling.Send("GET ");
    std::thread trickle([&] {
        for (int i = 0; i < 40; ++i) {
            trickling.Send("a");
            std::this_thread::sleep_for(100ms);
        }
    });
    EXPECT_EQ(Status(Ask(Get(VersionTarget))), 200);
    // Each is closed by the server without an answer: idle, then out of time
    // for its headers.
    EXPECT_EQ(silent.ReadToClose(), "");
    EXPECT_EQ(trickling.ReadToClose(), "");
    EXPECT_LT(Clock::now() - start, 3500ms) << "the trickling client was not cut off at the header deadline";
    trickle.join();
}

TEST_F(HttpServerTest, ConnectionsBeyondTheCapOfAnAddressAreClosedAtOnce)
{
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(std::make_unique<RawClient>(port_, "127.0.0.4"));
    // The server takes the first three before it answers another address.
    EXPECT_EQ(Status(Ask(Get(VersionTarget), "127.0.0.5")), 200);
    RawClient fourth(port_, "127.0.0.4");
    // The system completes the handshake before the server sees the connection, so connecting
    // succeeds even over the cap; the refusal shows as a close right after it.
    ASSERT_TRUE(fourth.Connected());
    const auto start = Clock::now();
    EXPECT_EQ(fourth.ReadToClose(), "");
    EXPECT_LT(Clock::now() - start, 1500ms) << "closed by the idle timeout, not at once";
    // Dropping one client frees a place once the server has noticed the close, which the pause
    // gives it time for. Without the pause the next connection could still be counted as the
    // fourth.
    held.pop_back();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Status(Ask(Get(VersionTarget), "127.0.0.4")), 200);
}

TEST_F(HttpServerTest, AResultTheDatabaseHoldsIs503AtItsDeadlineAndStoppingDoesNotWaitForIt)
{
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open((folder_.Path() / "h.db").c_str(), &locker), SQLITE_OK);
    // Takes SQLite's write lock at once and holds it until this connection closes. Storing a
    // result then has to wait, while the version request must still be answered.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    RawClient client(port_);
    client.Send(Get(VersionTarget));
    const std::string p = ReplyFields(Body(client.ReadAnswer()), 5)[4];
    const auto start = Clock::now();
    client.Send(Get("/cgi-bin/version.pl?hs&prg=Brikkon&inf=" +
                    EncodeBase32(BuildResultMessage({.type = 1, .name = "A", .score = "5", .p = p, .country = ""}))));
    const std::string answer = client.ReadToClose();
    EXPECT_EQ(Status(answer), 503) << answer;
    EXPECT_LT(Clock::now() - start, 1500ms) << "answered when the database gave up, not at the server's deadline";
    EXPECT_EQ(Status(Ask(Get(VersionTarget))), 200) << "the value does not wait for the database";

    // The statement still waits for the lock; stopping ends that wait.
    const auto stopping = Clock::now();
    // The lock is held throughout, so the wait does not end by itself. The server's destructor
    // falls into the timed second as well, and TearDown then finds http_ empty.
    store_->Interrupt();
    http_->Stop();
    thread_.join();
    http_.reset();
    EXPECT_LT(Clock::now() - stopping, 1s);
    sqlite3_close(locker);
}

TEST_F(HttpServerTest, OnlyATrustedBalancerNamesTheClient)
{
    const std::string proxied = "PROXY TCP4 198.51.100.7 127.0.0.1 40000 8642\r\n";
    // The length is given because the text contains NUL bytes; without it the string would end at
    // the first of them.
    const std::string binary = std::string("\r\n\r\n\0\r\nQUIT\n\x21\x11\0\x0C\xCB\x00\x71\x05\x7F\0\0\x01\x9C\x40\x21\xC2", 28);
    const struct {
        const char* what;
        const char* from;
        std::string before;
        std::string headers;
        std::string stored;
    } cases[] = {
        {"PROXY version 1 from the balancer", BalancerAddress, proxied, "", "198.51.100.7"},
        {"PROXY version 2 from the balancer", BalancerAddress, binary, "", "203.0.113.5"},
        {"X-Forwarded-For from the balancer", BalancerAddress, "", "X-Forwarded-For: 6.6.6.6, 198.51.100.8\r\n", "198.51.100.8"},
        {"the balancer's own request", BalancerAddress, "", "", BalancerAddress},
        {"X-Forwarded-For from elsewhere", "127.0.0.8", "", "X-Forwarded-For: 198.51.100.8\r\n", "127.0.0.8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredFrom(c.from, c.before, c.headers), c.stored) << c.what;
    // Nothing may be stored here, so StoredFrom returns the answer itself; had a result been
    // stored, its address would give status 0.
    EXPECT_EQ(Status(StoredFrom("127.0.0.8", proxied)), 400) << "a PROXY header from elsewhere";
}

TEST_F(HttpServerTest, TheCapOfConnectionsHoldsForTheClientsBehindTheBalancerNotForIt)
{
    // Five connections of the balancer, over its cap of three: two clients
    // and three of a third, each answered and so counted before the next.
    std::vector<std::unique_ptr<RawClient>> held;
    for (const char* client : {"198.51.100.1", "198.51.100.2", "198.51.100.99", "198.51.100.99", "198.51.100.99"}) {
        held.push_back(std::make_unique<RawClient>(port_, BalancerAddress));
        held.back()->Send("PROXY TCP4 " + std::string(client) + " 127.0.0.1 40000 8642\r\n" + Get(VersionTarget));
        ASSERT_EQ(Status(held.back()->ReadAnswer()), 200) << client;
    }
    // This is the sixth open connection, still below the total cap of eight, so that cap does not
    // explain the close.
    RawClient fourth(port_, BalancerAddress);
    fourth.Send("PROXY TCP4 198.51.100.99 127.0.0.1 40000 8642\r\n" + Get(VersionTarget));
    EXPECT_EQ(fourth.ReadToClose(), "") << "a fourth connection of one client";
}

// The pause lets the server take both connections. After it the header deadline has about 1450 ms
// left and the idle timeout more, so an end within 1 s has to come from Stop itself. TearDown then
// calls Stop a second time, which the server has to bear.
TEST_F(HttpServerTest, StopEndsRunWhateverClientsHold)
{
    RawClient silent(port_);
    RawClient trickling(port_);
    trickling.Send("GET /cgi-bin/version.pl?vers");
    std::this_thread::sleep_for(50ms);
    const auto start = Clock::now();
    http_->Stop();
    thread_.join();
    EXPECT_LT(Clock::now() - start, 1s);
}

} // namespace
} // namespace brikkon::server
