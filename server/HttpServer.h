#pragma once

#include "server/HighscoreService.h"
#include "server/TrustedProxies.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace brikkon::server {

// What one client may hold of the server. Everything a client sends is
// bounded before it is buffered, and every wait has an end.
struct HttpLimits {
    std::size_t maxConnections = 1000;
    std::size_t maxConnectionsPerAddress = 32;
    // From the first byte of a request to the end of its headers.
    std::chrono::milliseconds headerDeadline{5000};
    // A kept connection (or a new one) without a byte of a request.
    std::chrono::milliseconds idleTimeout{3000};
    // From the end of the headers to the last byte of a request's body.
    std::chrono::milliseconds bodyDeadline{10000};
    // From the end of the request to the last byte of the answer.
    std::chrono::milliseconds answerDeadline{15000};
    // A request at the database (or queued for it) that has no answer by
    // then is answered 503 and its connection closed; the database's
    // answer, should it come later, is dropped.
    std::chrono::milliseconds databaseDeadline{3000};
    int requestsPerConnection = 20;
    std::size_t databaseThreads = 4;
    std::size_t replayThreads = 2;
};

// The service on HTTP/1.1: every GET goes to it, whatever the path, and a
// POST where the service takes one, its body no longer than the service's
// MaxReplayBytes. One thread waits for all clients; requests that reach the
// database run on a few threads of their own, and replays are played on
// others again, so that neither a slow database nor a long replay stalls the
// rest.
class HttpServer {
public:
    static constexpr std::size_t MaxHeaderBytes = 8192;
    static constexpr std::size_t MaxHeaderFields = 50;
    static constexpr int ListenBacklog = 512;

    // Connections from `proxies` are a balancer's: the client of each
    // request is the one it names (a PROXY header, X-Forwarded-For), and
    // the cap of connections per address holds for those clients.
    explicit HttpServer(HighscoreService& service, HttpLimits limits = {}, TrustedProxies proxies = {});
    ~HttpServer();

    // The port bound (the free one chosen when `port` is 0), or -1.
    int Bind(const std::string& address, int port);
    // Serves until Stop; false when it could not.
    bool Run();
    // From any thread; open connections are dropped, whatever they wait for.
    // Requests at the database end before the server is gone: interrupt the
    // store first (ResultStore::Interrupt) so that they end at once.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace brikkon::server
