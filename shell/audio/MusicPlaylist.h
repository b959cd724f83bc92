#pragma once

#include <QStringList>

#include <cstdint>

namespace brikkon {

class TModPlugPlayer;
class TOptions;

// The background music: the tracks found at start-up, played one after the
// other through the music player, starting over after the last.
class MusicPlaylist {
public:
    MusicPlaylist(const TOptions& options, TModPlugPlayer& player, QStringList tracks);

    // Full paths of the folder's ".s3m", then ".it", ".mod" and ".xm" files
    // (in any letter case), each group sorted by name. A missing folder gives
    // an empty list.
    static QStringList FindTracks(const QString& musicFolder);

    const QStringList& MusicTracks() const { return tracks_; }
    std::uint16_t TrackIndex() const { return index_; }

    // Advances before it starts a track, so the first track heard is the
    // second of the list when there are two or more.
    void PlayNextTrack();
    // The once-a-second check: a track that ended, or could not be loaded,
    // gives way to the next.
    void Timer1Timer();

private:
    const TOptions& options_;
    TModPlugPlayer& player_;
    QStringList tracks_;
    std::uint16_t index_ = 0;
};

}  // namespace brikkon
