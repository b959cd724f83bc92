#include "components/TModPlugPlayer.h"

#include "tests/components/TModPlugPlayerFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brikkon {
namespace {

using testing::FakeMusicOutput;
using testing::TinyModule;
using testing::WriteFile;

TEST(TModPlugPlayerParameters, MainWindowInstanceBuildsTheDesignString)
{
    FakeMusicOutput output;
    TModPlugPlayer player(&output);
    player.Caption = QStringLiteral("ModPlugPlayer1");
    player.Width = 137;
    player.Height = 40;
    EXPECT_EQ(player.ParameterString().toStdString(),
              "bgcolor|#000000|vucolor|#00FF00|spcolor|#FF0000|spcolorhi|#FFFF00|vucolorhi|#FF0000|"
              "hidden|false|Title|ModPlugPlayer1|width|137|height|40|loop|false");
}

TEST(TModPlugPlayerParameters, ColoursOfWrongLengthDropTheirPartAndBackColorFallsBackToBlack)
{
    struct Case {
        void (*change)(TModPlugPlayer&);
        std::string expected;
    };
    const std::string tail = "hidden|false|Title||width|169|height|49|loop|false";
    const std::vector<Case> cases = {
        {[](TModPlugPlayer& p) { p.BackColor = "12345"; },
         "bgcolor|#000000|vucolor|#00FF00|spcolor|#FF0000|spcolorhi|#FFFF00|vucolorhi|#FF0000|" + tail},
        {[](TModPlugPlayer& p) { p.BackColor = "1234567"; },
         "bgcolor|#000000|vucolor|#00FF00|spcolor|#FF0000|spcolorhi|#FFFF00|vucolorhi|#FF0000|" + tail},
        {[](TModPlugPlayer& p) { p.BackColor = "zz00zz"; },
         "bgcolor|#zz00zz|vucolor|#00FF00|spcolor|#FF0000|spcolorhi|#FFFF00|vucolorhi|#FF0000|" + tail},
        {[](TModPlugPlayer& p) { p.VUColor = "00FF0"; },
         "bgcolor|#000000|spcolor|#FF0000|spcolorhi|#FFFF00|vucolorhi|#FF0000|" + tail},
        {[](TModPlugPlayer& p) { p.SPColor = "FF00000"; },
         "bgcolor|#000000|vucolor|#00FF00|spcolorhi|#FFFF00|vucolorhi|#FF0000|" + tail},
        {[](TModPlugPlayer& p) { p.SPColorTop = ""; },
         "bgcolor|#000000|vucolor|#00FF00|spcolor|#FF0000|vucolorhi|#FF0000|" + tail},
        {[](TModPlugPlayer& p) { p.VUColorTop = "FF000"; },
         "bgcolor|#000000|vucolor|#00FF00|spcolor|#FF0000|spcolorhi|#FFFF00|" + tail},
        {[](TModPlugPlayer& p) {
             p.SpectrumHide = true;
             p.LoopSong = true;
             p.SpectrumStereo = true;
         },
         "bgcolor|#000000|vucolor|#00FF00|spcolor|#FF0000|spcolorhi|#FFFF00|vucolorhi|#FF0000|"
         "hidden|true|Title||width|169|height|49|loop|true|controls|stereo"},
    };
    for (const Case& c : cases) {
        TModPlugPlayer player(nullptr);
        c.change(player);
        EXPECT_EQ(player.ParameterString().toStdString(), c.expected);
    }
}

struct EventLog {
    std::vector<std::string> events;
    void Attach(TModPlugPlayer& player)
    {
        player.OnInit = [this] { events.push_back("init"); };
        player.OnDeinit = [this] { events.push_back("deinit"); };
        player.OnLoad = [this] { events.push_back("load"); };
        player.OnStop = [this] { events.push_back("stop"); };
    }
};

TEST(TModPlugPlayerOperations, BeforeInitOperationsDoNothingAndPositionsReadZero)
{
    FakeMusicOutput output;
    TModPlugPlayer player(&output);
    EventLog log;
    log.Attach(player);
    player.SongName = QStringLiteral("/nonexistent.xm");
    player.Play();
    player.Stop();
    player.Deinit();
    EXPECT_FALSE(player.Load());
    EXPECT_EQ(player.GetMaxPosition(), 0);
    EXPECT_EQ(player.GetCurrentPosition(), 0);
    EXPECT_FALSE(player.SongPlaying());
    EXPECT_EQ(output.exchanges, 0);
    EXPECT_EQ(log.events, std::vector<std::string>{"load"});
}

TEST(TModPlugPlayerOperations, WithoutOutputNoPlayerIsCreated)
{
    TModPlugPlayer player(nullptr);
    player.Init();
    EXPECT_EQ(player.PlayerHandle(), 0u);
    EXPECT_EQ(player.GetMaxPosition(), player.GetCurrentPosition());
}

TEST(TModPlugPlayerOperations, InitTwiceDestroysTheFirstPlayerBeforeCreatingANewOne)
{
    FakeMusicOutput output;
    EventLog log;  // outlives the player, whose destruction still reports
    TModPlugPlayer player(&output);
    log.Attach(player);
    player.Init();
    const auto first = player.PlayerHandle();
    player.Init();
    EXPECT_NE(player.PlayerHandle(), 0u);
    EXPECT_NE(player.PlayerHandle(), first);
    EXPECT_EQ(log.events, (std::vector<std::string>{"init", "deinit", "init"}));
}

class LoadedPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        player.Init();
        log.Attach(player);
    }
    QString Module(const QString& name, int orders)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, TinyModule(orders)));
        return path;
    }

    QTemporaryDir dir;
    FakeMusicOutput output;
    EventLog log;  // outlives the player, whose destruction still fires OnDeinit
    TModPlugPlayer player{&output};
};

TEST_F(LoadedPlayer, LoadWithEmptySongNameKeepsNothingLoadedButAsksAndFiresOnLoad)
{
    EXPECT_FALSE(player.Load());
    EXPECT_EQ(log.events, std::vector<std::string>{"load"});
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
    EXPECT_EQ(player.GetMaxPosition(), 7680);
    EXPECT_EQ(player.GetCurrentPosition(), 0);
    player.Play();
    EXPECT_TRUE(output.Mixing());
    EXPECT_TRUE(player.SongPlaying());
    output.progress = {2.5, false};
    EXPECT_EQ(player.GetCurrentPosition(), 2500);
    player.Stop();
    EXPECT_FALSE(output.Mixing());
    EXPECT_FALSE(player.SongPlaying());
    EXPECT_EQ(log.events.back(), "stop");
}

TEST_F(LoadedPlayer, SongThatEndedReadsItsMaximumAndOneStillSoundingNeverDoes)
{
    player.SongName = Module("one.mod", 1);
    ASSERT_TRUE(player.Load());
    player.Play();
    // The duration is an estimate; rendering may run on a little past it.
    output.progress = {7.9, false};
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
    EXPECT_GT(end, 30000);  // two-millisecond units for this length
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
    EXPECT_LT(player.GetCurrentPosition(), player.GetMaxPosition());
    player.Play();
    EXPECT_TRUE(output.Mixing());
}

TEST_F(LoadedPlayer, DeinitReleasesTheModuleAndFiresOnDeinit)
{
    player.SongName = Module("one.mod", 1);
    ASSERT_TRUE(player.Load());
    player.Play();
    player.Deinit();
    EXPECT_FALSE(output.Mixing());
    EXPECT_EQ(player.PlayerHandle(), 0u);
    EXPECT_EQ(log.events.back(), "deinit");
}

TEST(TModPlugPlayerVersion, DllVersionIsTheLibraryVersion)
{
    EXPECT_EQ(TModPlugPlayer::DllVersion(), openmpt::get_library_version());
    EXPECT_NE(TModPlugPlayer::DllVersion(), 0u);
}

}  // namespace
}  // namespace brikkon
