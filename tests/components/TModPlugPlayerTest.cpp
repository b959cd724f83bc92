/*
 * Drives the player with small generated modules and a fake output, so loading, playing and
 * position reporting can be checked without sound. A test writes a module into a temporary folder,
 * sets SongName, calls Load and then Play, which passes the module to the output. It then sets the
 * progress the output reports and compares the current position with the maximum. Equal positions
 * mean the track is over or cannot be played.
 */
#include "components/TModPlugPlayer.h"

#include "tests/components/TModPlugPlayerFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

using testing::FakeMusicOutput;
using testing::TinyModule;
using testing::WriteFile;

// OnLoad fires even though the load fails, so the counter reads 1, while the output is not touched
// before Init.
TEST(TModPlugPlayerOperations, BeforeInitOperationsDoNothingAndPositionsReadZero)
{
    FakeMusicOutput output;
    TModPlugPlayer player(&output);
    int loads = 0;
    player.OnLoad = [&loads] { ++loads; };
    player.SongName = QStringLiteral("/nonexistent.xm");
    player.Play();
    player.Stop();
    player.Deinit();
    EXPECT_FALSE(player.Load());
    EXPECT_EQ(player.GetMaxPosition(), 0);
    EXPECT_EQ(player.GetCurrentPosition(), 0);
    EXPECT_EQ(output.exchanges, 0);
    EXPECT_EQ(loads, 1);
}

TEST(TModPlugPlayerOperations, WithoutOutputNoPlayerIsCreated)
{
    TModPlugPlayer player(nullptr);
    player.Init();
    EXPECT_EQ(player.PlayerHandle(), 0u);
    EXPECT_EQ(player.GetMaxPosition(), player.GetCurrentPosition());
}

// Each test starts after Init, with nothing loaded and an empty folder of its own.
class LoadedPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        player.Init();
    }
    QString Module(const QString& name, int orders)
    {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function.
        EXPECT_TRUE(WriteFile(path, TinyModule(orders)));
        return path;
    }

    QTemporaryDir dir;
    FakeMusicOutput output;
    // Declared after the output it points to, so it is destroyed first and its pointer stays valid
    // until then.
    TModPlugPlayer player{&output};
};

TEST_F(LoadedPlayer, LoadWithEmptySongNameKeepsNothingLoadedButFiresOnLoad)
{
    bool loaded = false;
    player.OnLoad = [&loaded] { loaded = true; };
    EXPECT_FALSE(player.Load());
    EXPECT_TRUE(loaded);
    EXPECT_EQ(player.GetMaxPosition(), player.GetCurrentPosition());
}

TEST_F(LoadedPlayer, InitAgainDestroysTheFirstPlayerBeforeCreatingANewOne)
{
    player.SongName = Module("one.mod", 1);
    ASSERT_TRUE(player.Load());
    player.Play();
    const auto first = player.PlayerHandle();
    player.Init();
    // The second Init takes back the module that was still mixing.
    EXPECT_FALSE(output.Mixing());
    EXPECT_NE(player.PlayerHandle(), 0u);
    EXPECT_NE(player.PlayerHandle(), first);
    EXPECT_EQ(player.GetMaxPosition(), 0);
}

TEST_F(LoadedPlayer, UnloadableFileLeavesBothPositionsEqualSoTheTrackIsSkipped)
{
    const QString junk = dir.filePath("junk.it");
    ASSERT_TRUE(WriteFile(junk, "this is no module"));
    for (const QString& name : {junk, dir.filePath("missing.xm")}) {
        player.SongName = name;
        EXPECT_FALSE(player.Load());
        player.Play();
        EXPECT_FALSE(output.Mixing());
        EXPECT_EQ(player.GetMaxPosition(), player.GetCurrentPosition());
    }
}

TEST_F(LoadedPlayer, PlayHandsTheModuleToTheOutputAndStopTakesItBack)
{
    player.SongName = Module("one.mod", 1);
    ASSERT_TRUE(player.Load());
    // 64 rows of 6 ticks at 20 ms each (tempo 125) make 7680 ms.
    EXPECT_EQ(player.GetMaxPosition(), 7680);
    EXPECT_EQ(player.GetCurrentPosition(), 0);
    player.Play();
    EXPECT_TRUE(output.Mixing());
    output.progress = {2.5, false};
    EXPECT_EQ(player.GetCurrentPosition(), 2500);
    player.Stop();
    EXPECT_FALSE(output.Mixing());
}

TEST_F(LoadedPlayer, SongThatEndedReadsItsMaximumAndOneStillSoundingNeverDoes)
{
    player.SongName = Module("one.mod", 1);
    ASSERT_TRUE(player.Load());
    player.Play();
    // The duration is an estimate; rendering may run on a little past it.
    output.progress = {7.9, false};
    // 7.9 s lies past the 7.68 s maximum, yet the position stays below it until the output reports
    // the end. Below, 7.5 s with the end reported reads as the maximum.
    EXPECT_LT(player.GetCurrentPosition(), player.GetMaxPosition());
    output.progress = {7.5, true};
    EXPECT_EQ(player.GetCurrentPosition(), player.GetMaxPosition());
}

TEST_F(LoadedPlayer, LongSongMatchesItsEndOnlyAtTheEndEvenAfterTheCutTo16Bits)
{
    player.SongName = Module("long.mod", 9);  // 69.12 s: milliseconds would not fit 16 bits
    ASSERT_TRUE(player.Load());
    player.Play();
    const std::uint16_t end = player.GetMaxPosition();
    // 69120 ms would exceed 65535, while in two-millisecond units the end is 34560.
    EXPECT_GT(end, 30000);  // two-millisecond units for this length
    // Runs 80 ms past the duration, so wrapped values and the overrun at the end are both covered.
    for (int ms = 0; ms <= 69200; ++ms) {
        output.progress = {ms / 1000.0, false};
        ASSERT_NE(player.GetCurrentPosition(), end) << "at " << ms << " ms";
    }
    output.progress = {69.12, true};
    EXPECT_EQ(player.GetCurrentPosition(), end);
}

TEST_F(LoadedPlayer, StoppedSongKeepsItsPositionAndPlayResumesIt)
{
    player.SongName = Module("one.mod", 1);
    ASSERT_TRUE(player.Load());
    player.Play();
    player.Stop();
    // A stopped song must not look finished, or it would be skipped instead of resumed.
    EXPECT_LT(player.GetCurrentPosition(), player.GetMaxPosition());
    player.Play();
    EXPECT_TRUE(output.Mixing());
}

TEST_F(LoadedPlayer, DeinitReleasesTheModule)
{
    player.SongName = Module("one.mod", 1);
    ASSERT_TRUE(player.Load());
    player.Play();
    player.Deinit();
    EXPECT_FALSE(output.Mixing());
    EXPECT_EQ(player.PlayerHandle(), 0u);
}

}  // namespace
}  // namespace brikkon
