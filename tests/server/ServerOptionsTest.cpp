/*
 * Checks how command-line arguments become server settings and where the secret is taken from.
 * Parsing gives a variant: a test of good arguments takes the options with std::get, which throws
 * and so fails the test on a refusal, while a test of bad ones asks for the string with the
 * reason. Parsed options then pass through ToHttpLimits and ToServiceSettings, so several values
 * are checked in the form in which they are handed on. The secret tests write real files to a
 * ScratchFolder and give LoadSecret the environment's value as an argument, so they need no change
 * to the process environment.
 */
#include "server/ServerOptions.h"

#include "ServerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace brikkon::server {
namespace {

// Taking a vector lets a test write its arguments as a braced list, with {} for an empty command
// line. The program's name is not part of the list.
std::variant<ServerOptions, std::string> Parse(std::vector<std::string_view> arguments)
{
    return ParseServerOptions(arguments);
}

TEST(ServerOptionsTest, DefaultsAndEveryOptionAreRead)
{
    const auto defaults = std::get<ServerOptions>(Parse({}));
    EXPECT_EQ(defaults.listen, "127.0.0.1");
    EXPECT_EQ(defaults.port, 8642);
    EXPECT_EQ(defaults.database, "sqlite:brikkon-highscores.db");
    EXPECT_FALSE(defaults.help);
    EXPECT_FALSE(defaults.version);

    // The values differ from the defaults, so an option that was read but not stored would show.
    // Zero is accepted for the port and for the values per minute, while the next test has it
    // refused for the connections and the replay limits.
    const auto given = std::get<ServerOptions>(
        Parse({"--listen", "0.0.0.0", "--port", "0", "--database", "postgresql://db/highscores", "--page-database",
               "postgresql://replica/highscores", "--secret-file", "/etc/secret", "--newest-version", "4.13",
               "--version-text", "New features", "--values-per-minute", "0", "--results-per-minute", "5",
               "--results-per-hour", "7", "--max-connections", "99", "--max-connections-per-address", "4",
               "--connect-timeout", "9", "--statement-timeout", "8", "--played-only", "--replay-max-events", "500",
               "--replay-max-cpu-ms", "30", "--trusted-proxy", "10.0.0.0/8", "--trusted-proxy", "2001:db8::7",
               "--help", "--version"}));
    EXPECT_EQ(given.listen, "0.0.0.0");
    EXPECT_EQ(given.port, 0);
    EXPECT_EQ(given.database, "postgresql://db/highscores");
    EXPECT_EQ(given.pageDatabase, "postgresql://replica/highscores");
    EXPECT_EQ(given.secretFile, "/etc/secret");
    EXPECT_EQ(given.newestVersion, "4.13");
    EXPECT_EQ(given.versionText, "New features");
    EXPECT_EQ(given.limits.valuesPerMinute, 0);
    EXPECT_EQ(given.limits.resultsPerMinute, 5);
    EXPECT_EQ(given.limits.resultsPerHour, 7);
    EXPECT_EQ(ToHttpLimits(given).maxConnections, 99u);
    EXPECT_EQ(ToHttpLimits(given).maxConnectionsPerAddress, 4u);
    EXPECT_EQ(given.timeouts.connect, 9);
    EXPECT_EQ(given.timeouts.statement, 8);
    EXPECT_TRUE(given.help);
    EXPECT_TRUE(given.version);
    EXPECT_TRUE(given.trustedProxies.Contains("10.20.30.40"));
    EXPECT_TRUE(given.trustedProxies.Contains("2001:db8::7"));
    EXPECT_FALSE(given.trustedProxies.Contains("2001:db8::8"));
    EXPECT_TRUE(defaults.trustedProxies.Empty());
    const ServiceSettings service = ToServiceSettings(given, {});
    EXPECT_EQ(service.pages, Listing::PlayedOnly);
    EXPECT_EQ(service.replayBudget.maxEvents, 500u);
    EXPECT_EQ(service.replayBudget.maxCpuMilliseconds, 30u);
    EXPECT_EQ(service.limits.resultsPerHour, 7);
    EXPECT_EQ(ToServiceSettings(defaults, {}).pages, Listing::All);
    // Compared with a fresh ReplayBudget instead of a number, so a new default needs no change
    // here.
    EXPECT_EQ(ToServiceSettings(defaults, {}).replayBudget.maxEvents, ReplayBudget{}.maxEvents);
}

TEST(ServerOptionsTest, UnusableOptionsAreRefusedWithAReason)
{
    // A row is one whole command line. 65536 is one more than a 16-bit port can hold, and 80x
    // starts with a good number but does not end with it. The lone --page-database fails beside
    // the default SQLite database, and the next row fails the other way round. A prefix of 33 is
    // longer than the 32 bits of an IPv4 address.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"},
        {"--port"},
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--results-per-hour", "-1"},
        {"--max-connections", "0"},
        {"--replay-max-events", "0"},
        {"--replay-max-cpu-ms", "0"},
        {"--connect-timeout", "1"},
        {"--database", "mysql://db"},
        {"--database", "brikkon.db"},
        {"--page-database", "postgresql://replica"},
        {"--database", "postgresql://db", "--page-database", "sqlite:other.db"},
        {"--version-text", "a|b"},
        {"--newest-version", "4|13"},
        {"--trusted-proxy"},
        {"--trusted-proxy", "10.0.0.0/33"},
        {"--trusted-proxy", "balancer.example"},
    };
    for (const auto& arguments : cases) {
        const auto parsed = Parse(arguments);
        // This has to be an ASSERT, because std::get below would throw on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arguments.front();
        EXPECT_FALSE(std::get<std::string>(parsed).empty());
    }
}

TEST(ServerOptionsTest, TheSecretComesFromTheFileThenTheEnvironmentThenChance)
{
    test::ScratchFolder folder;
    const auto file = (folder.Path() / "secret").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadSecret reads it. The line break at its end is not part of the secret expected below.
    std::ofstream(file) << "From the file: 0123456789\n";
    // The usual umask would leave the file readable by the group, which LoadSecret refuses.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ServerOptions options;
    options.secretFile = file;
    constexpr const char* environment = "From the environment: 0123456789";

    // File and environment are both present here, so this shows that the file wins.
    const auto fromFile = std::get<Secret>(LoadSecret(options, environment));
    EXPECT_EQ(fromFile.bytes, "From the file: 0123456789");
    EXPECT_FALSE(fromFile.madeForThisRun);

    options.secretFile.clear();
    EXPECT_EQ(std::get<Secret>(LoadSecret(options, environment)).bytes, environment);

    // A null pointer stands for an unset variable; with no file either, a secret is made up and
    // marked as such.
    const auto random = std::get<Secret>(LoadSecret(options, nullptr));
    EXPECT_TRUE(random.madeForThisRun);
    EXPECT_EQ(random.bytes.size(), 32u);
}

TEST(ServerOptionsTest, WeakOrExposedSecretsAreRefused)
{
    using std::filesystem::perms;
    test::ScratchFolder folder;
    const auto file = (folder.Path() / "secret").string();
    const perms owner = perms::owner_read | perms::owner_write;
    // A row breaks one rule and keeps the others. The second is 54 bytes long, but 40 times a and
    // the 14 letters from b to o make just 15 different bytes.
    const struct {
        const char* what;
        std::string content; // empty: no file at all
        perms mode;
    } cases[] = {
        {"too short", "Ab1!Cd2@", owner},
        {"long but only 15 different bytes", std::string(40, 'a') + "bcdefghijklmno", owner},
        {"readable by the group", "From the file: 0123456789", owner | perms::group_read},
        {"writable by others", "From the file: 0123456789", owner | perms::others_write},
        {"missing", "", owner},
    };
    ServerOptions options;
    options.secretFile = file;
    for (const auto& c : cases) {
        // Removing the last row's file first gives the new one its own content and mode, and
        // leaves nothing behind for the missing case. It is no error when there is no file yet.
        std::filesystem::remove(file);
        if (!c.content.empty()) {
            std::ofstream(file) << c.content;
            std::filesystem::permissions(file, c.mode);
        }
        EXPECT_TRUE(std::holds_alternative<std::string>(LoadSecret(options, nullptr))) << c.what;
    }
    options.secretFile.clear();
    // The environment's value is held to the same rules: the first is too short, the second long
    // but made of two letters.
    EXPECT_TRUE(std::holds_alternative<std::string>(LoadSecret(options, "short")));
    EXPECT_TRUE(std::holds_alternative<std::string>(LoadSecret(options, "abababababababababababab")));
}

} // namespace
} // namespace brikkon::server
