/*
 * Checks which files MusicPlaylist finds and when it goes on to another track. The tests put tiny
 * modules into a temporary folder and run a real TModPlugPlayer on a fake output. PlayNextTrack
 * and Timer1Timer are called by hand, and the names gathered in loaded show the order of play.
 */
#include "shell/audio/MusicPlaylist.h"

#include "app/TOptions.h"
#include "components/TModPlugPlayer.h"
#include "tests/components/TModPlugPlayerFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brikkon {
namespace {

using testing::FakeMusicOutput;

class Playlist : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        player.Init();
        // A file that turns out to be broken is noted too, so the list shows attempts and not
        // successes.
        player.OnLoad = [this] { loaded << QFileInfo(player.SongName).fileName(); };
    }
    void Add(const QString& name, const QByteArray& data = testing::TinyModule(1))
    {
        ASSERT_TRUE(testing::WriteFile(dir.filePath(name), data));
    }
    QStringList Names(const QStringList& paths)
    {
        QStringList names;
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        return names;
    }

    QTemporaryDir dir;
    TOptions options;
    FakeMusicOutput output;
    QStringList loaded;
    TModPlugPlayer player{&output};
};

TEST_F(Playlist, TracksAreGroupedByFormatInFixedOrderAndSortedByNameWithinAGroup)
{
    for (const char* name : {"z.xm", "b.IT", "a.it", "c.s3m", "m.mod", "notes.txt", "a.s3m.bak", "d.S3M"})
        Add(name, "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xm"));
    const QStringList tracks = MusicPlaylist::FindTracks(dir.path());
    // The groups come as s3m, it, mod, xm, and an extension in capitals counts as well. The text
    // file, the .bak file and the folder named like a module are left out.
    EXPECT_EQ(Names(tracks), (QStringList{"c.s3m", "d.S3M", "a.it", "b.IT", "m.mod", "z.xm"}));
    EXPECT_EQ(tracks.first(), dir.filePath("c.s3m"));
    EXPECT_TRUE(MusicPlaylist::FindTracks(dir.filePath("missing")).isEmpty());
}

TEST_F(Playlist, PlayNextTrackAdvancesBeforeItPlaysAndWrapsAround)
{
    for (const char* name : {"a.s3m", "b.it", "c.xm"})
        Add(name);
    MusicPlaylist playlist(options, player, MusicPlaylist::FindTracks(dir.path()));
    // The index starts at 0 and advances first, so four calls give 1, 2, 0, 1, and the first track
    // is heard only third.
    for (int i = 0; i < 4; ++i)
        playlist.PlayNextTrack();
    EXPECT_EQ(loaded, (QStringList{"b.it", "c.xm", "a.s3m", "b.it"}));
    EXPECT_EQ(playlist.TrackIndex(), 1);
    EXPECT_TRUE(output.Mixing());
}

TEST_F(Playlist, SingleTrackIsReplayedWhenItEndsAndAtEveryLevelUp)
{
    Add("only.xm");
    MusicPlaylist playlist(options, player, MusicPlaylist::FindTracks(dir.path()));
    playlist.PlayNextTrack();
    playlist.Timer1Timer();  // still playing
    EXPECT_EQ(loaded, QStringList{"only.xm"});
    // From here the fake output reports the song as ended, which the next tick answers with a
    // replay.
    output.progress = {7.7, true};
    playlist.Timer1Timer();
    EXPECT_EQ(loaded, (QStringList{"only.xm", "only.xm"}));
    output.progress = {};
    playlist.PlayNextTrack();
    EXPECT_EQ(loaded.size(), 3);
    EXPECT_EQ(playlist.TrackIndex(), 0);
}

TEST_F(Playlist, TrackThatCannotBeLoadedIsSkippedAtTheNextTimerTick)
{
    Add("a.s3m", "broken");
    Add("b.it", "broken");
    Add("c.xm");
    MusicPlaylist playlist(options, player, MusicPlaylist::FindTracks(dir.path()));
    // Goes to b.it, which fails. The first tick then tries c.xm, and the second finds it playing
    // and leaves it alone.
    playlist.PlayNextTrack();
    playlist.Timer1Timer();
    EXPECT_EQ(loaded, (QStringList{"b.it", "c.xm"}));
    playlist.Timer1Timer();
    EXPECT_EQ(loaded.size(), 2);
}

TEST_F(Playlist, NothingPlaysWithoutTracksWithMusicOffOrWithNoSound)
{
    // An empty list must not upset the wrap-around, which has no track to return to.
    MusicPlaylist empty(options, player, {});
    empty.PlayNextTrack();
    empty.Timer1Timer();
    EXPECT_TRUE(loaded.isEmpty());

    Add("a.xm");
    MusicPlaylist playlist(options, player, MusicPlaylist::FindTracks(dir.path()));
    options.BGMusic = false;
    playlist.PlayNextTrack();
    playlist.Timer1Timer();
    options.BGMusic = true;
    options.NoSound = true;
    playlist.PlayNextTrack();
    playlist.Timer1Timer();
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_EQ(playlist.TrackIndex(), 0);
}

}  // namespace
}  // namespace brikkon
