#pragma once

#include "core/GameEffects.h"

#include <QString>

#include <memory>

namespace brikkon {

class AudioEngine;
class MusicPlaylist;
class SoundEventPlayer;
class TModPlugPlayer;
class TOptions;

// The window's sound: one audio output, the game's sound events and the
// background music from the "Music" folder.
class WindowSound {
public:
    // Finds the tracks; touches no audio device yet.
    WindowSound(const TOptions& options, const QString& musicFolder);
    ~WindowSound();

    bool HasTracks() const;
    // The music player is created and the first track chosen; it is heard
    // once Start() has opened the device.
    void InitMusic();
    // Opens the audio device. Slow, so it runs after the window's first paint.
    void Start();

    void Play(SoundEvent event);
    void PlayBestScore();
    // A sound file as such, whatever the sound settings say: the Sounds
    // dialog's play buttons try files with it. Returns at once.
    void PlaySoundFile(const QString& path);
    void StopMusic();
    void PlayNextTrack();
    void Timer1Timer();

private:
    std::unique_ptr<AudioEngine> engine_;
    std::unique_ptr<TModPlugPlayer> player_;
    std::unique_ptr<MusicPlaylist> playlist_;
    std::unique_ptr<SoundEventPlayer> events_;
};

}  // namespace brikkon
