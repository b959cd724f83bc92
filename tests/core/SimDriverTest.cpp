/*
 * Runs the brikkon-sim program through the shell and checks what its user sees: exit status, JSON
 * on standard output and messages on standard error. RunSim collects these three into a SimRun;
 * Field picks single values out of the JSON, while regular expressions check the nested parts. The
 * tests expect status 0 for success, 2 for a bad command line and 1 for a file that cannot be
 * read. Files they need go to the temporary directory under names with the process id, so that
 * test programs running side by side do not share them.
 */
#include "LoadedGameFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SimRun {
    // Stays -1 when the pipe cannot be opened. RunSim also sets -1 when the command did not exit
    // normally, so the value cannot be mistaken for a real exit status.
    int status = -1;
    std::string out;
    std::string err;
};

// The driver lies at the top of the build tree: BRIKKON_BUILD_DIR, or two
// levels above this test program (build/tests/brikkon_core_tests).
std::filesystem::path SimPath()
{
    if (const char* buildDir = std::getenv("BRIKKON_BUILD_DIR"))
        return std::filesystem::path(buildDir) / "brikkon-sim";
    // The link names the running test program, so the working directory does not matter. The first
    // parent_path drops the program name and the second the tests directory:
    // build/tests/brikkon_core_tests leads to build/brikkon-sim.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "brikkon-sim";
}

// The arguments reach the shell as they are, so a caller must quote a value with spaces, as in
// --actions 'LL S'. The pipe carries standard output alone, which is why standard error takes the
// way through a file.
SimRun RunSim(const std::string& args)
{
    const std::filesystem::path sim = SimPath();
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("brikkon-sim-test-" + std::to_string(::getpid()) + ".err");
    // A driver that never ends fails the test (status 124) instead of hanging it.
    const std::string command = "timeout 60 " + sim.string() + " " + args + " 2>" + errFile.string();
    SimRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            run.out.append(buffer.data(), n);
        // The output is read to its end first. pclose then waits for the command to finish, so the
        // error file is complete when it is read below.
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (FILE* err = std::fopen(errFile.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), err)) > 0)
            run.err.append(buffer.data(), n);
        std::fclose(err);
    }
    std::filesystem::remove(errFile);
    return run;
}

// A macro, because ASSERT_TRUE returns from the function it stands in; inside a helper function it
// would leave the helper and the test would run on.
#define ASSERT_SIM_BUILT() \
    ASSERT_TRUE(std::filesystem::exists(SimPath())) << SimPath() << " is not built"

// Returns the first match as text, or an empty string when the key is missing or its value is a
// string, array or object. So "figure" gives "null" after the game has ended, but an empty string
// while a figure falls. The quotes around the key keep "figure" from matching "figures".
std::string Field(const std::string& json, const std::string& key)
{
    std::smatch m;
    const std::regex pattern("\"" + key + "\":(-?[0-9]+|true|false|null)");
    return std::regex_search(json, m, pattern) ? m[1].str() : "";
}

}  // namespace

TEST(SimDriver, PrintsTheStartedGameAsJson)
{
    ASSERT_SIM_BUILT();
    const SimRun run = RunSim("--seed 5 --rows 8 --cols 6 --level 10 --actions 'LL S'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    EXPECT_EQ(Field(run.out, "variant"), "0");
    EXPECT_EQ(Field(run.out, "rows"), "8");
    EXPECT_EQ(Field(run.out, "cols"), "6");
    EXPECT_EQ(Field(run.out, "playing"), "true");
    EXPECT_EQ(Field(run.out, "level"), "10");
    EXPECT_EQ(Field(run.out, "togo"), "84");
    EXPECT_EQ(Field(run.out, "interval_ms"), "35");
    EXPECT_EQ(Field(run.out, "figures"), "2");  // the dropped one and the next
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"("figure":\{"x":2,"y":1,"picture":\d,"special":false,"cells":\[(\[\d,\d\],?){4}\]\})")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"("next":\{"picture":\d,"special":false,"shape":\["[.X]{4}","[.X]{4}","[.X]{4}","[.X]{4}"\]\})")))
        << run.out;
    // Eight rows of six; the dropped figure lies at the bottom left.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"("well":\[(\[(-1|\d)(,(-1|\d)){5}\],?){8}\]\}\n$)"))) << run.out;
    // After two moves to the left the dropped figure may fill no more than the first three cells
    // of the bottom row.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\[(-1|\d),(-1|\d),(-1|\d),-1,-1,-1\]\]\})"))) << run.out;
    // The pattern above would also accept an empty bottom row, so this rules one out.
    EXPECT_EQ(run.out.find("[-1,-1,-1,-1,-1,-1]]}"), std::string::npos) << run.out;
}

TEST(SimDriver, SameSeedPlaysTheSameGame)
{
    ASSERT_SIM_BUILT();
    const std::string args = "--seed 99 --variant 3 --difficulty 3 --auto 150";
    const SimRun first = RunSim(args);
    const SimRun second = RunSim(args);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    // Without this check a driver that ignored its seed would pass.
    EXPECT_NE(first.out, RunSim("--seed 100 --variant 3 --difficulty 3 --auto 150").out);
    EXPECT_NE(Field(first.out, "score"), "0");
}

TEST(SimDriver, BadOptionsExitWithStatusTwoAndPrintNothing)
{
    ASSERT_SIM_BUILT();
    // Covers values out of range, text that is not a plain whole number (1e3 must not be read as
    // 1), a missing value, an unknown letter or option, and a stray word.
    for (const char* args : {"--variant 7", "--rows 0", "--cols 21", "--level x", "--next 2", "--blockset -1",
                             "--seed", "--actions LRX", "--auto 1e3", "--speed 3", "--difficulty 2 extra"}) {
        const SimRun run = RunSim(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    }
    // The hint names every letter a script may use, the turn back too.
    EXPECT_NE(RunSim("--actions LRX").err.find("(use L R D U S B T)"), std::string::npos);
}

TEST(SimDriver, AnswersHelpWithEveryOptionAndVersionWithItsVersion)
{
    ASSERT_SIM_BUILT();
    const SimRun help = RunSim("--seed 5 --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    EXPECT_EQ(help.out.rfind("Usage: brikkon-sim", 0), 0u) << help.out;
    // Each option must open its own line after two spaces; a mention within the text of another
    // option does not count.
    for (const char* option : {"--variant N", "--rows N", "--cols N", "--level N", "--difficulty N", "--next 0|1",
                               "--blockset N", "--seed N", "--actions TEXT", "--auto N", "--load FILE", "--save FILE", "--versus A:B",
                               "--help", "--version"})
        EXPECT_NE(help.out.find(std::string("\n  ") + option), std::string::npos) << option;

    const SimRun version = RunSim("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("brikkon-sim [0-9]+\\.[0-9]+\n"))) << version.out;
    EXPECT_EQ(RunSim("--help --rows 0").status, 2);  // a bad option is still an error
}

TEST(SimDriver, AutoPlayerStopsWhenTheGameEnds)
{
    ASSERT_SIM_BUILT();
    // A four-by-four well fills up quickly.
    const SimRun run = RunSim("--seed 3 --rows 4 --cols 4 --auto 1000");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Field(run.out, "playing"), "false");
    EXPECT_EQ(Field(run.out, "figure"), "null");
    // Fewer than the 1000 figures asked for shows that the end of the game stopped the auto
    // player, not its count.
    EXPECT_LT(std::stoi(Field(run.out, "figures")), 1000);
}

TEST(SimDriver, SavedGameContinuesExactlyWhereItWasSaved)
{
    ASSERT_SIM_BUILT();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("brikkon-sim-save-" + std::to_string(::getpid()) + ".bks");
    const SimRun saved = RunSim("--seed 11 --variant 4 --rows 12 --cols 7 --auto 6 --save " + file.string());
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The seed differs from the saved run and no variant or size is given, so whatever agrees
    // below must come from the file.
    const SimRun loaded = RunSim("--seed 3 --load " + file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(loaded.status, 0) << loaded.err;

    // Everything from the falling figure on (figure, next, well) and the
    // counters come back; only the count of figures of this run starts anew.
    const auto from = [](const std::string& json) { return json.substr(json.find("\"figure\"")); };
    EXPECT_EQ(from(loaded.out), from(saved.out));
    for (const char* key : {"variant", "rows", "cols", "score", "level", "togo", "interval_ms", "playing"})
        EXPECT_EQ(Field(loaded.out, key), Field(saved.out, key)) << key;
}

TEST(SimDriver, UnreadableSavedGameIsReportedWithStatusOne)
{
    ASSERT_SIM_BUILT();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("brikkon-sim-bad-" + std::to_string(::getpid()) + ".bks");
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fputs("not a saved game", f);
        std::fclose(f);
    }
    // Only regular files are opened: a FIFO would block the start for good.
    const std::filesystem::path fifo = file.string() + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The paths are a file with wrong contents, a missing one, a FIFO, a device that yields bytes
    // without end, and a directory. All must end in the same message.
    for (const std::string& path : {file.string(), file.string() + ".missing", fifo.string(),
                                    std::string("/dev/zero"), std::filesystem::temp_directory_path().string()}) {
        const SimRun run = RunSim("--load " + path);
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.err, "File reading error.\n") << path;
        EXPECT_TRUE(run.out.empty()) << path;
    }
    std::filesystem::remove(file);
    std::filesystem::remove(fifo);
}

TEST(SimDriver, LoadedFigureWithoutBlocksPlaysOnWithDropDownAndTicks)
{
    ASSERT_SIM_BUILT();
    for (const brikkon::test::BlocklessFile& file : brikkon::test::BlocklessFiles()) {
        // Names the saved game in failure messages, since the same checks run for each one.
        SCOPED_TRACE(file.name);
        const std::filesystem::path path = std::filesystem::temp_directory_path()
            / ("brikkon-sim-blockless-" + std::to_string(::getpid()) + ".bks");
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(file.bytes.data(), 1, file.bytes.size(), f);
            std::fclose(f);
        }
        const SimRun run = RunSim("--seed 4 --load " + path.string() + " --actions 'S D T S S T D S'");
        std::filesystem::remove(path);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Field(run.out, "playing"), "true");
        // The count starts anew with this run, so three or more shows that new figures kept coming
        // after the one without blocks.
        EXPECT_GE(std::stoi(Field(run.out, "figures")), 3);
    }
}

TEST(SimDriver, VersusPlaysAMatchThatOneSeedRepeatsByteForByte)
{
    ASSERT_SIM_BUILT();
    const std::string args = "--versus hard:normal --seed 21 --rows 16 --cols 8";
    const SimRun first = RunSim(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, RunSim(args).out);
    EXPECT_NE(first.out, RunSim("--versus hard:normal --seed 22 --rows 16 --cols 8").out);
    // The wells must appear in the order of the pair, hard before normal. As the dot matches no
    // line break, both have to stand on the one line that ends the output.
    EXPECT_TRUE(std::regex_search(first.out, std::regex(R"("winner":[01],"wells":\[\{"player":"hard",.*"rows_sent":\d+\},\{"player":"normal",.*"rows_sent":\d+\}\]\}\n$)")))
        << first.out;

    // A file of moves plays one side: here it only drops, in the middle.
    const std::filesystem::path moves = std::filesystem::temp_directory_path() / ("brikkon-versus-" + std::to_string(::getpid()));
    {
        std::FILE* file = std::fopen(moves.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("S S S\nS S S\n", file);
        std::fclose(file);
    }
    // A side can be a path instead of a level name. The file is the first side, player 0, so
    // winner 1 means that the easy player beat it.
    const SimRun scripted = RunSim("--versus " + moves.string() + ":easy --seed 4");
    std::filesystem::remove(moves);
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    EXPECT_EQ(Field(scripted.out, "winner"), "1") << scripted.out;
}

TEST(SimDriver, VersusRefusesAHalfPairAMissingFileAndOptionsOfOneGame)
{
    ASSERT_SIM_BUILT();
    // A pair needs a name on both sides of the colon, and the options that drive a single game
    // cannot be combined with a match.
    for (const char* args : {"--versus easy", "--versus :hard", "--versus easy:hard --auto 5", "--versus easy:hard --actions S"})
        EXPECT_EQ(RunSim(args).status, 2) << args;
    // The command line is well formed here and the file is what fails, hence status 1 and not 2.
    EXPECT_EQ(RunSim("--versus easy:/nonexistent/moves").status, 1);
}
