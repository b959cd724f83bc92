#pragma once

#include "server/HighscoreService.h"
#include "server/HttpServer.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brikkon::server {

struct ServerOptions {
    std::string listen = "127.0.0.1";
    int port = 8642;
    std::string database = "sqlite:brikkon-highscores.db";
    std::string pageDatabase;
    std::string secretFile;
    std::string newestVersion = "4.12";
    std::string versionText;
    AddressLimits limits;
    int maxConnections = 1000;
    int maxConnectionsPerAddress = 32;
    StoreTimeouts timeouts;
    // --trusted-proxy, given once for each network.
    TrustedProxies trustedProxies;
    // Playing one sent replay: its events and the thread's CPU time.
    int replayMaxEvents = static_cast<int>(MaxReplayEvents);
    int replayMaxCpuMilliseconds = 2000;
    bool playedOnly = false;
    bool help = false;
    bool version = false;
};

// The HTTP layer's limits with the options' connection caps.
HttpLimits ToHttpLimits(const ServerOptions& options);
// What the service takes from the options, with `log` for its lines.
ServiceSettings ToServiceSettings(const ServerOptions& options, std::function<void(const std::string&)> log);

extern const std::string_view ServerHelpText;

// The options, or the reason they cannot be used.
std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string_view>& arguments);

struct Secret {
    std::string bytes;
    bool madeForThisRun = false;
};

// From --secret-file, else from `environmentSecret` (BRIKKON_SERVER_SECRET,
// null when unset), else a random one for this run only. A secret shorter
// than 16 bytes or with fewer than 16 distinct bytes, and a file that group
// or others may read or write, are refused rather than used: the reason is
// in the string.
std::variant<Secret, std::string> LoadSecret(const ServerOptions& options, const char* environmentSecret);

} // namespace brikkon::server
