// brikkon-sim's --record and --replay, through its options and its driver.
#include "core/ReplayFile.h"
#include "core/SavedGameFile.h"
#include "core/sim/SimDriver.h"
#include "core/sim/SimOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace brikkon {
namespace {

namespace fs = std::filesystem;

// Parses each command line without running a game. An empty error in a case means that parsing
// must succeed.
TEST(ReplaySimOptions, RecordAndReplayTakeAFileAndReplayStandsAlone)
{
    const struct {
        std::vector<std::string_view> args;
        std::string record;
        std::string replay;
        std::string error;
    } cases[] = {
        {{"--record", "a.bkr"}, "a.bkr", "", ""},
        {{"--seed", "4", "--auto", "9", "--load", "g.bks", "--record", "a.bkr"}, "a.bkr", "", ""},
        {{"--replay", "a.bkr"}, "", "a.bkr", ""},
        {{"--replay", "a.bkr", "--help"}, "", "a.bkr", ""},
        {{"--record"}, "", "", "--record needs a value"},
        {{"--replay", ""}, "", "", "--replay expects a file name"},
        {{"--replay", "a.bkr", "--seed", "3"}, "", "", "--replay takes no other option"},
        {{"--variant", "0", "--replay", "a.bkr"}, "", "", "--replay takes no other option"},
        {{"--record", "b.bkr", "--replay", "a.bkr"}, "", "", "--replay takes no other option"},
    };
    for (const auto& c : cases) {
        const SimParse parse = ParseSimOptions(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(parse.error, c.error);
        // Options exist exactly when there is no error; a mismatch ends the test here.
        ASSERT_EQ(parse.options.has_value(), c.error.empty());
        if (parse.options) {
            EXPECT_EQ(parse.options->recordPath, c.record);
            EXPECT_EQ(parse.options->replayPath, c.replay);
        }
    }
    const std::string usage = SimUsage();
    EXPECT_NE(usage.find("  --record FILE"), std::string::npos);
    EXPECT_NE(usage.find("stopped by the player first"), std::string::npos);
    EXPECT_NE(usage.find("  --replay FILE"), std::string::npos);
}

// The status stays -1 when the options did not parse, which differs from the statuses the tests
// expect.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Gives each test a folder for its files and runs the simulator inside the test process, through
// the same parser and driver, with both output streams caught as text.
class ReplaySim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test processes that run side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("brikkon-replay-sim-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    static SimRun Sim(const std::vector<std::string_view>& args)
    {
        const SimParse parse = ParseSimOptions(args);
        EXPECT_TRUE(parse.options) << parse.error;
        SimRun run;
        if (!parse.options)
            return run;
        std::ostringstream out;
        std::ostringstream err;
        run.status = RunSim(*parse.options, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // Takes one value out of the report by pattern. A text value keeps its quotes, so a verdict
    // comes back as "reached" with them, while a score of 120 comes back as plain 120. A key that
    // is absent gives an empty string.
    static std::string Field(const std::string& json, const std::string& key)
    {
        std::smatch m;
        return std::regex_search(json, m, std::regex("\"" + key + "\":(\"[a-z ]*\"|-?[0-9]+|true|false)")) ? m[1].str()
                                                                                                             : "";
    }

    // The result fields of a report, to compare a replay's end with the game's.
    static std::string End(const std::string& json)
    {
        std::string end;
        // The verdict is left out because a played game is compared with a replayed one. A field
        // absent from both reports would compare as equal.
        for (const char* key : {"variant", "rows", "cols", "playing", "score", "level", "togo", "figures"})
            end += std::string(key) + "=" + Field(json, key) + " ";
        return end;
    }

private:
    fs::path dir_;
};

// Traces four actions to six events: the drop brings its own re-arm, and the end of the run adds a
// Stop.
TEST_F(ReplaySim, ARecordedGameIsStoppedFirstAndTimedByThePlayClock)
{
    const std::string file = File("game.bkr");
    const SimRun played = Sim({"--seed", "5", "--actions", "LLTS", "--record", file});
    ASSERT_EQ(played.status, 0) << played.err;
    // The game did not fill the well; it was stopped because it was being recorded, and the report
    // already shows that.
    EXPECT_EQ(Field(played.out, "playing"), "false");

    const std::optional<Replay> replay = LoadReplay(file);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->Start.Seed, 5u);
    EXPECT_FALSE(replay->Start.Loaded());
    // The sums are 50, 50 + 50 = 100, 100 + 860 = 960, 960 + 50 = 1010 and 1010 + 10 = 1020. The
    // Stop adds no time and shares 1020 with the re-arm.
    EXPECT_GT(replay->Recorded, 0);
    // A key press is 50 ms, a tick at level 1 the fall interval (860 ms), the
    // drop's re-arm its timer's 10 ms.
    EXPECT_EQ(replay->Events, (std::vector<ReplayEvent>{{50, ReplayEventKind::MoveLeft, 0},
                                                        {100, ReplayEventKind::MoveLeft, 0},
                                                        {960, ReplayEventKind::FallTick, 0},
                                                        {1010, ReplayEventKind::Drop, 0},
                                                        {1020, ReplayEventKind::DropRearm, 0},
                                                        {1020, ReplayEventKind::Stop, 0}}));

    const SimRun replayed = Sim({"--replay", file});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_TRUE(replayed.err.empty());
    EXPECT_EQ(Field(replayed.out, "verdict"), "\"reached\"");
    EXPECT_EQ(End(replayed.out), End(played.out));
}

TEST_F(ReplaySim, LoadedLostAndAutomaticGamesReplayToTheirEnd)
{
    // The argument lists hold string views, so this string must live until the last case has run.
    const std::string saved = File("game.bks");
    ASSERT_EQ(Sim({"--seed", "11", "--variant", "4", "--rows", "12", "--cols", "7", "--auto", "6", "--save", saved}).status,
              0);
    // The two flags say how the replay must begin and end: from a saved game or a new one, and
    // with a Stop or with the loss itself.
    const struct {
        const char* name;
        std::vector<std::string_view> args;
        bool loaded;
        bool stopped;
    } cases[] = {
        {"loaded", {"--seed", "3", "--load", saved, "--actions", "RUS", "--auto", "20"}, true, true},
        {"lost", {"--seed", "8", "--variant", "2", "--rows", "6", "--cols", "5", "--auto", "1000"}, false, false},
        {"automatic", {"--seed", "9", "--variant", "5", "--difficulty", "3", "--auto", "150"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(std::string(c.name) + ".bkr");
        // The table is const, so the record option goes into a copy. The view of file added to it
        // stays valid for the whole pass of the loop.
        std::vector<std::string_view> args = c.args;
        args.insert(args.end(), {"--record", file});
        const SimRun played = Sim(args);
        ASSERT_EQ(played.status, 0) << played.err;

        const std::optional<Replay> replay = LoadReplay(file);
        ASSERT_TRUE(replay);
        EXPECT_EQ(replay->Start.Loaded(), c.loaded);
        EXPECT_EQ(replay->Events.back().kind == ReplayEventKind::Stop, c.stopped);
        EXPECT_GT(replay->Duration(), 0u);
        const SimRun replayed = Sim({"--replay", file});
        EXPECT_EQ(replayed.status, 0);
        EXPECT_EQ(Field(replayed.out, "verdict"), "\"reached\"");
        // Both reports must agree on the well, the counters and the end of play, beyond the
        // verdict alone.
        EXPECT_EQ(End(replayed.out), End(played.out));
    }
}

// Separates a replay that can be read but misses its result from a file that cannot be read: the
// first still prints a report, the second only an error line.
TEST_F(ReplaySim, AReplayThatMissesItsResultOrCannotBeReadFails)
{
    const std::string file = File("game.bkr");
    ASSERT_EQ(Sim({"--seed", "5", "--auto", "30", "--record", file}).status, 0);
    Replay replay = *LoadReplay(file);

    replay.Result.Score += 1;
    ASSERT_TRUE(SaveReplay(File("higher.bkr"), replay));
    const SimRun higher = Sim({"--replay", File("higher.bkr")});
    EXPECT_EQ(higher.status, SimReplayMissed);
    EXPECT_EQ(Field(higher.out, "verdict"), "\"differs\"");

    // Puts the score back, so that the missing last event is the only difference in the next file.
    replay.Result.Score -= 1;
    replay.Events.pop_back();
    ASSERT_TRUE(SaveReplay(File("cut.bkr"), replay));
    const SimRun cut = Sim({"--replay", File("cut.bkr")});
    EXPECT_EQ(cut.status, SimReplayMissed);
    EXPECT_EQ(Field(cut.out, "verdict"), "\"unfinished\"");
    // The removed event was the one that ended the game, so the replayed well is still in play
    // when the events run out.
    EXPECT_EQ(Field(cut.out, "playing"), "true");

    std::vector<std::uint8_t> damaged = EncodeReplay(replay);
    // Flips a single bit. The reader must refuse the file as a whole instead of replaying it to
    // another end.
    damaged[20] ^= 1;
    ASSERT_TRUE(WriteBytesAtomically(File("damaged.bkr"), damaged));
    // An empty name joined to the folder gives the folder's own path, so the third case tries to
    // read a folder as a file.
    for (const std::string& path : {File("damaged.bkr"), File("missing.bkr"), File("")}) {
        const SimRun run = Sim({"--replay", path});
        EXPECT_EQ(run.status, SimFileError) << path;
        EXPECT_EQ(run.err, "File reading error.\n") << path;
        EXPECT_TRUE(run.out.empty()) << path;
    }
}

TEST_F(ReplaySim, AReplayThatCannotBeWrittenIsReported)
{
    const SimRun run = Sim({"--seed", "5", "--record", File("no-such-folder/game.bkr")});
    EXPECT_EQ(run.status, SimFileError);
    EXPECT_EQ(run.err, "File saving error.\n");
    // When the replay cannot be stored, the game's report is withheld too, so a script cannot take
    // the run for a success.
    EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace brikkon
