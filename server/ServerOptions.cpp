/*
 * Turns the command line into ServerOptions, and these into the signing secret and the settings of
 * the HTTP side and the service. ParseServerOptions comes first, as the other functions work from
 * its result. It and LoadSecret return either their value or a text for the user about the first
 * thing found wrong. Number ranges are enforced while parsing, and the conversions at the end rely
 * on that.
 */
#include "server/ServerOptions.h"

#include "server/TokenSigner.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <fstream>
#include <set>
#include <sstream>

namespace brikkon::server {

// The defaults here are plain text, not taken from ServerOptions, so a changed default has to be
// edited here too.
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
  --values-per-minute N   value requests (and version checks) per client
                          address and minute (default 30; 0: no limit)
  --results-per-minute N  results per client address and minute (default 10)
  --results-per-hour N    results per client address and hour (default 30)
  --max-connections N     open connections in all (default 1000)
  --max-connections-per-address N
                          open connections per client address (default 32)
  --trusted-proxy CIDR    a balancer in front of the server (an address or a
                          network, IPv4 or IPv6; repeatable): from there
                          only, the client's address is taken from a PROXY
                          protocol header (version 1 or 2) or from the last
                          untrusted hop of X-Forwarded-For, and the limits,
                          bans, connection cap and log apply to that client
  --connect-timeout S     PostgreSQL: seconds to connect (default 3)
  --statement-timeout S   PostgreSQL: seconds for one statement (default 5)
  --played-only           the pages list only results whose replay the
                          server has played to their score
  --replay-max-events N   events a sent replay may have (default 2000000)
  --replay-max-cpu-ms N   CPU milliseconds playing one sent replay may take
                          (default 2000)
  --help                  show this text and exit
  --version               show the server's version and exit

  brikkon-server admin [--database URL] COMMAND
    list [--variant N] [--address A] [--limit N]
                          stored results, newest first, with whether each
                          was played
    remove ID...          removes results by id
    ban ADDRESS           refuses later results from ADDRESS
    unban ADDRESS         lifts a ban
    bans                  lists the banned addresses

Several copies of the server can share one PostgreSQL database; they must
then share the secret too.
)";

namespace {

// Used twice by LoadSecret: as the least length and as the least number of different bytes.
constexpr std::size_t MinSecretLength = 16;

// An option with a whole number from `least` to `most`.
struct NumberOption {
    std::string_view name;
    int least;
    int most;
    // Points into the options being filled, so a table of these must not outlive them.
    int* value;
};

// Returns the error text, or nothing once the number is stored; on an error the old value stays.
// Trailing characters as in "80x" and numbers too large for an int are refused like those out of
// range: 70000 for --port gives "--port needs a number from 0 to 65535".
std::optional<std::string> ReadNumber(const NumberOption& option, std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < option.least || value > option.most)
        return std::string(option.name) + " needs a number from " + std::to_string(option.least) + " to " +
               std::to_string(option.most);
    *option.value = value;
    return std::nullopt;
}

// Counts each byte value once: "abab" has 2.
std::size_t DistinctBytes(const std::string& bytes)
{
    return std::set<char>(bytes.begin(), bytes.end()).size();
}

// Looks at the prefix alone, so a wrong path or host shows only when the store is opened. The
// prefixes must match those OpenResultStore knows.
bool Valid(const std::string& databaseUrl)
{
    return databaseUrl.starts_with("sqlite:") || databaseUrl.starts_with("postgresql://") ||
           databaseUrl.starts_with("postgres://");
}

// Removes every CR and LF at the end, such as the line end an editor adds to a file; spaces stay
// part of the secret.
std::string TrimLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

// Options may come in any order. A text or number given twice keeps its last value. --help and
// --version only set a flag, so a mistake further on is still reported.
std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string_view>& arguments)
{
    ServerOptions options;
    // A least value of 0 stands where 0 has a meaning of its own: a free port, or no limit.
    const NumberOption numbers[] = {
        {"--port", 0, 65535, &options.port},
        {"--values-per-minute", 0, 1000000, &options.limits.valuesPerMinute},
        {"--results-per-minute", 0, 1000000, &options.limits.resultsPerMinute},
        {"--results-per-hour", 0, 1000000, &options.limits.resultsPerHour},
        {"--max-connections", 1, 100000, &options.maxConnections},
        {"--max-connections-per-address", 1, 100000, &options.maxConnectionsPerAddress},
        {"--connect-timeout", 2, 3600, &options.timeouts.connect},
        {"--statement-timeout", 1, 3600, &options.timeouts.statement},
        {"--replay-max-events", 1, 100'000'000, &options.replayMaxEvents},
        {"--replay-max-cpu-ms", 1, 600'000, &options.replayMaxCpuMilliseconds},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--trusted-proxy") {
            // The index moves on only when another argument exists, so the option standing last
            // gives the error instead of a read past the end.
            if (i + 1 == arguments.size() || !options.trustedProxies.Add(arguments[++i]))
                return "--trusted-proxy needs an address or a network such as 10.0.0.0/8 or 2001:db8::/32";
            continue;
        }
        if (option == "--help" || option == "--version" || option == "--played-only") {
            (option == "--help" ? options.help : option == "--version" ? options.version : options.playedOnly) = true;
            continue;
        }
        // Stays null for an option that takes no text; such a name must then be in `numbers` or it
        // is unknown.
        std::string* target = option == "--listen"           ? &options.listen
                              : option == "--database"       ? &options.database
                              : option == "--page-database"  ? &options.pageDatabase
                              : option == "--secret-file"    ? &options.secretFile
                              : option == "--newest-version" ? &options.newestVersion
                              : option == "--version-text"   ? &options.versionText
                                                             : nullptr;
        const auto number = std::find_if(std::begin(numbers), std::end(numbers),
                                         [&](const NumberOption& known) { return known.name == option; });
        // Tested before the value is looked for, so a misspelt option at the very end is called
        // unknown rather than short of a value.
        if (!target && number == std::end(numbers))
            return "unknown option " + std::string(option);
        if (i + 1 == arguments.size())
            return std::string(option) + " needs a value";
        // Steps onto the value, and the loop's own step then goes past it: with "--port 8000
        // --help", i goes from 0 to 1 here and to 2 in the loop.
        const std::string_view value = arguments[++i];
        if (target)
            *target = value;
        else if (auto error = ReadNumber(*number, value))
            return *error;
    }
    // The databases are checked after the loop because --page-database may come before the
    // --database it depends on.
    if (!Valid(options.database))
        return "--database must be sqlite:PATH or a postgresql:// connection string";
    // Valid also accepts SQLite, hence the separate tests for it: a replica needs PostgreSQL on
    // both sides.
    if (!options.pageDatabase.empty() &&
        (options.database.starts_with("sqlite:") || options.pageDatabase.starts_with("sqlite:") || !Valid(options.pageDatabase)))
        return "--page-database must be a postgresql:// connection string, beside a PostgreSQL --database";
    // Both go into a reply whose fields end at "|".
    if (options.newestVersion.find('|') != std::string::npos || options.versionText.find('|') != std::string::npos)
        return "--newest-version and --version-text cannot hold \"|\"";
    return options;
}

// The file goes before the environment, and the environment before a random secret. A source that
// is given but unusable is an error; the next one is not tried in its place.
std::variant<Secret, std::string> LoadSecret(const ServerOptions& options, const char* environmentSecret)
{
    Secret secret;
    if (!options.secretFile.empty()) {
        // Binary mode, so that the bytes are signed with as they stand in the file.
        std::ifstream file(options.secretFile, std::ios::binary);
        if (!file)
            return "cannot read the secret file " + options.secretFile;
        struct stat status {};
        // Any read or write bit for group or others refuses the file: 0640 fails, 0600 passes. So
        // does a stat that fails.
        if (::stat(options.secretFile.c_str(), &status) != 0 ||
            (status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0)
            return "the secret file " + options.secretFile + " must be readable and writable by its owner only (chmod 600)";
        std::ostringstream content;
        content << file.rdbuf();
        secret.bytes = TrimLineEnd(content.str());
    } else if (environmentSecret) {
        // A variable that is set but empty counts as given and fails the length test below,
        // instead of leading to a random secret.
        secret.bytes = TrimLineEnd(environmentSecret);
    } else {
        // Returned ahead of the tests below, with the flag that tells it from a configured secret.
        return Secret{MakeRandomSecret(), true};
    }
    // Sixteen different bytes need a length of sixteen anyway; this test gives a short secret a
    // message of its own.
    if (secret.bytes.size() < MinSecretLength)
        return "the secret must be at least " + std::to_string(MinSecretLength) + " bytes long";
    if (DistinctBytes(secret.bytes) < MinSecretLength)
        return "the secret must have at least " + std::to_string(MinSecretLength) + " different bytes";
    return secret;
}

HttpLimits ToHttpLimits(const ServerOptions& options)
{
    HttpLimits limits;
    // A negative number would turn into a huge one here; parsing lets nothing below 1 through for
    // either option.
    limits.maxConnections = static_cast<std::size_t>(options.maxConnections);
    limits.maxConnectionsPerAddress = static_cast<std::size_t>(options.maxConnectionsPerAddress);
    return limits;
}

ServiceSettings ToServiceSettings(const ServerOptions& options, std::function<void(const std::string&)> log)
{
    // These four are given by position, so their order must follow that of ServiceSettings.
    ServiceSettings settings{options.newestVersion, options.versionText, options.limits, std::move(log)};
    // Both budget numbers are at least 1 after parsing, so the casts to unsigned types keep their
    // values.
    settings.replayBudget.maxEvents = static_cast<std::size_t>(options.replayMaxEvents);
    settings.replayBudget.maxCpuMilliseconds = static_cast<std::uint32_t>(options.replayMaxCpuMilliseconds);
    settings.pages = options.playedOnly ? Listing::PlayedOnly : Listing::All;
    return settings;
}

} // namespace brikkon::server
