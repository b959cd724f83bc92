#pragma once

#include "server/HighscoreService.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace brikkon::server {

// The service on HTTP: every GET goes to it, whatever the path.
class HttpServer {
public:
    explicit HttpServer(HighscoreService& service);
    ~HttpServer();

    // The port bound (the free one chosen when `port` is 0), or -1.
    int Bind(const std::string& address, int port);
    // Serves until Stop; false when it could not.
    bool Run();
    // From any thread.
    void Stop();

private:
    std::unique_ptr<httplib::Server> http_;
};

} // namespace brikkon::server
