/*
 * Walks a fixed list of track paths in a circle, loading each into the shared player; the timer
 * check moves on when a track has reached its end.
 */
#include "shell/audio/MusicPlaylist.h"

#include "app/TOptions.h"
#include "components/TModPlugPlayer.h"

#include <QDir>

namespace brikkon {

MusicPlaylist::MusicPlaylist(const TOptions& options, TModPlugPlayer& player, QStringList tracks)
    : options_(options), player_(player), tracks_(std::move(tracks))
{
}

QStringList MusicPlaylist::FindTracks(const QString& musicFolder)
{
    const QDir folder(musicFolder);
    QStringList tracks;
    for (const char* pattern : {"*.s3m", "*.it", "*.mod", "*.xm"}) {
        const QStringList names = folder.entryList({QLatin1String(pattern)}, QDir::Files, QDir::Name);
        for (const QString& name : names)
            tracks << folder.filePath(name);
    }
    return tracks;
}

void MusicPlaylist::PlayNextTrack()
{
    // Leaves before Stop(), so with music off the index stays and a playing track is not
    // interrupted.
    if (!options_.BGMusic || options_.NoSound || tracks_.isEmpty())
        return;
    player_.Stop();
    // With three tracks the index runs 1, 2, 0, 1; a single track goes to 1, wraps to 0 and
    // restarts.
    ++index_;
    if (index_ >= tracks_.size())
        index_ = 0;
    player_.SongName = tracks_[index_];
    player_.Load();
    player_.Play();
}

void MusicPlaylist::Timer1Timer()
{
    if (options_.BGMusic && player_.GetMaxPosition() == player_.GetCurrentPosition())
        PlayNextTrack();
}

}  // namespace brikkon
