#include "server/ServerOptions.h"

#include "server/TokenSigner.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace brikkon::server {

const std::string_view ServerHelpText = R"(Usage: brikkon-server [OPTION]...
Serves the world highscores and the new-version check of Brikkon on
/cgi-bin/version.pl.

  --listen ADDRESS        address to listen on (default 127.0.0.1)
  --port N                port to listen on (default 8642; 0 picks a free one)
  --database URL          where results are kept: sqlite:PATH (default
                          sqlite:brikkon-highscores.db) or a postgresql://
                          connection string
  --page-database URL     a postgresql:// read replica to read the highscore
                          pages from (default: the --database)
  --secret-file PATH      file holding the secret that signs the values p;
                          without it the environment variable
                          BRIKKON_SERVER_SECRET is used, and without that a
                          random secret made for this run
  --newest-version V      the newest version of the game (default 4.12)
  --version-text TEXT     the text the game shows when V is newer than itself
  --help                  show this text and exit

Several copies of the server can share one PostgreSQL database; they must
then share the secret too.
)";

namespace {

constexpr std::size_t MinSecretLength = 16;

bool Valid(const std::string& databaseUrl)
{
    return databaseUrl.starts_with("sqlite:") || databaseUrl.starts_with("postgresql://") ||
           databaseUrl.starts_with("postgres://");
}

std::string TrimLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string_view>& arguments)
{
    ServerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--help") {
            options.help = true;
            continue;
        }
        std::string* target = option == "--listen"           ? &options.listen
                              : option == "--database"       ? &options.database
                              : option == "--page-database"  ? &options.pageDatabase
                              : option == "--secret-file"    ? &options.secretFile
                              : option == "--newest-version" ? &options.newestVersion
                              : option == "--version-text"   ? &options.versionText
                                                             : nullptr;
        if (!target && option != "--port")
            return "unknown option " + std::string(option);
        if (i + 1 == arguments.size())
            return std::string(option) + " needs a value";
        const std::string_view value = arguments[++i];
        if (target) {
            *target = value;
            continue;
        }
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.port);
        if (error != std::errc() || end != value.data() + value.size() || options.port < 0 || options.port > 65535)
            return "--port needs a number from 0 to 65535";
    }
    if (!Valid(options.database))
        return "--database must be sqlite:PATH or a postgresql:// connection string";
    if (!options.pageDatabase.empty() &&
        (options.database.starts_with("sqlite:") || options.pageDatabase.starts_with("sqlite:") || !Valid(options.pageDatabase)))
        return "--page-database must be a postgresql:// connection string, beside a PostgreSQL --database";
    // Both go into a reply whose fields end at "|".
    if (options.newestVersion.find('|') != std::string::npos || options.versionText.find('|') != std::string::npos)
        return "--newest-version and --version-text cannot hold \"|\"";
    return options;
}

std::variant<Secret, std::string> LoadSecret(const ServerOptions& options, const char* environmentSecret)
{
    Secret secret;
    if (!options.secretFile.empty()) {
        std::ifstream file(options.secretFile, std::ios::binary);
        if (!file)
            return "cannot read the secret file " + options.secretFile;
        std::ostringstream content;
        content << file.rdbuf();
        secret.bytes = TrimLineEnd(content.str());
    } else if (environmentSecret) {
        secret.bytes = TrimLineEnd(environmentSecret);
    } else {
        return Secret{MakeRandomSecret(), true};
    }
    if (secret.bytes.size() < MinSecretLength)
        return "the secret must be at least " + std::to_string(MinSecretLength) + " bytes long";
    return secret;
}

} // namespace brikkon::server
