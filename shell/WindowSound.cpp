/*
 * Builds the sound objects on top of one engine and forwards the window's calls to them. Music and
 * events are set up apart from the device: InitMusic() prepares the player, Start() opens the
 * output.
 */
#include "shell/WindowSound.h"

#include "components/TModPlugPlayer.h"
#include "shell/audio/AudioEngine.h"
#include "shell/audio/MusicPlaylist.h"
#include "shell/audio/SoundEventPlayer.h"

namespace brikkon {

// Members are built in the order the class declares them, which matters here: the player takes the
// engine's pointer, and the playlist refers to the player.
WindowSound::WindowSound(const TOptions& options, const QString& musicFolder)
    : engine_(std::make_unique<AudioEngine>())
    , player_(std::make_unique<TModPlugPlayer>(engine_.get()))
    , playlist_(std::make_unique<MusicPlaylist>(options, *player_, MusicPlaylist::FindTracks(musicFolder)))
    , events_(std::make_unique<SoundEventPlayer>(options, *engine_))
{
}

// The player goes before the engine it plays through.
WindowSound::~WindowSound()
{
    player_->Deinit();
    // The playlist holds a reference to the player, so it goes first.
    playlist_.reset();
    player_.reset();
}

bool WindowSound::HasTracks() const
{
    return !playlist_->MusicTracks().isEmpty();
}

void WindowSound::InitMusic()
{
    player_->Init();
    playlist_->PlayNextTrack();
}

void WindowSound::Start()
{
    engine_->Start();
}

void WindowSound::Play(SoundEvent event)
{
    events_->Play(event);
}

void WindowSound::PlayBestScore()
{
    events_->PlayBestScore();
}

void WindowSound::PlaySoundFile(const QString& path)
{
    engine_->PlaySoundFile(path);
}

void WindowSound::StopMusic()
{
    player_->Stop();
}

void WindowSound::PlayNextTrack()
{
    playlist_->PlayNextTrack();
}

void WindowSound::Timer1Timer()
{
    playlist_->Timer1Timer();
}

}  // namespace brikkon
