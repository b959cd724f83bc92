#include "server/ServerOptions.h"

#include "ServerTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brikkon::server {
namespace {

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

    const auto given = std::get<ServerOptions>(
        Parse({"--listen", "0.0.0.0", "--port", "0", "--database", "postgresql://db/highscores", "--page-database",
               "postgresql://replica/highscores", "--secret-file", "/etc/secret", "--newest-version", "4.13",
               "--version-text", "New features", "--help"}));
    EXPECT_EQ(given.listen, "0.0.0.0");
    EXPECT_EQ(given.port, 0);
    EXPECT_EQ(given.database, "postgresql://db/highscores");
    EXPECT_EQ(given.pageDatabase, "postgresql://replica/highscores");
    EXPECT_EQ(given.secretFile, "/etc/secret");
    EXPECT_EQ(given.newestVersion, "4.13");
    EXPECT_EQ(given.versionText, "New features");
    EXPECT_TRUE(given.help);
}

TEST(ServerOptionsTest, UnusableOptionsAreRefusedWithAReason)
{
    const std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"},
        {"--port"},
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--database", "mysql://db"},
        {"--database", "brikkon.db"},
        {"--page-database", "postgresql://replica"},
        {"--database", "postgresql://db", "--page-database", "sqlite:other.db"},
        {"--version-text", "a|b"},
        {"--newest-version", "4|13"},
    };
    for (const auto& arguments : cases) {
        const auto parsed = Parse(arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arguments.front();
        EXPECT_FALSE(std::get<std::string>(parsed).empty());
    }
}

TEST(ServerOptionsTest, TheSecretComesFromTheFileThenTheEnvironmentThenChance)
{
    test::ScratchFolder folder;
    const auto file = (folder.Path() / "secret").string();
    std::ofstream(file) << "from the file, long enough\n";
    ServerOptions options;
    options.secretFile = file;

    const auto fromFile = std::get<Secret>(LoadSecret(options, "from the environment, long enough"));
    EXPECT_EQ(fromFile.bytes, "from the file, long enough");
    EXPECT_FALSE(fromFile.madeForThisRun);

    options.secretFile.clear();
    EXPECT_EQ(std::get<Secret>(LoadSecret(options, "from the environment, long enough")).bytes,
              "from the environment, long enough");

    const auto random = std::get<Secret>(LoadSecret(options, nullptr));
    EXPECT_TRUE(random.madeForThisRun);
    EXPECT_EQ(random.bytes.size(), 32u);

    EXPECT_TRUE(std::holds_alternative<std::string>(LoadSecret(options, "short")));
    options.secretFile = (folder.Path() / "missing").string();
    EXPECT_TRUE(std::holds_alternative<std::string>(LoadSecret(options, nullptr)));
}

} // namespace
} // namespace brikkon::server
