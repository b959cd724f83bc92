#pragma once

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
    bool help = false;
};

extern const std::string_view ServerHelpText;

// The options, or the reason they cannot be used.
std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string_view>& arguments);

struct Secret {
    std::string bytes;
    bool madeForThisRun = false;
};

// From --secret-file, else from `environmentSecret` (BRIKKON_SERVER_SECRET,
// null when unset), else a random one for this run only. A secret shorter
// than 16 bytes is refused rather than used: the reason is in the string.
std::variant<Secret, std::string> LoadSecret(const ServerOptions& options, const char* environmentSecret);

} // namespace brikkon::server
