/*
 * Maps each game event to a sound file option and an optional tone pair, then lets the sound
 * settings choose which of the two reaches the sink. The public methods only select; the private
 * Play alone reads the settings and calls the sink.
 */
#include "shell/audio/SoundEventPlayer.h"

#include "app/TOptions.h"

namespace brikkon {

SoundEventPlayer::SoundEventPlayer(const TOptions& options, SoundSink& sink) : options_(options), sink_(sink) {}

void SoundEventPlayer::Play(SoundEvent event)
{
    switch (event) {
    case SoundEvent::Drop: return Play(options_.SndThrow, TonePair::ToneHighLow);
    // Shares its file with Drop, so the two differ only as tones.
    case SoundEvent::Shot: return Play(options_.SndThrow, TonePair::ToneWideLowHigh);
    case SoundEvent::Turn: return Play(options_.SndRotate, std::nullopt);
    case SoundEvent::Removal: return Play(options_.sndBoom, TonePair::ToneWideHighLow);
    case SoundEvent::LevelUp: return Play(options_.sndNextLevel, TonePair::ToneWideLowHigh);
    case SoundEvent::GameOver: return Play(options_.SndEndGame, TonePair::ToneLowHigh);
    }
}

void SoundEventPlayer::PlayBestScore()
{
    Play(options_.SndClap, std::nullopt);
}

void SoundEventPlayer::Play(const QString& file, std::optional<TonePair> tones)
{
    // The order matters: NoSound wins even when PCSpeaker is also set, and with PCSpeaker an event
    // without tones stays silent instead of falling back to its file.
    if (options_.NoSound)
        return;
    if (options_.PCSpeaker) {
        if (tones)
            sink_.PlayTonePair(*tones);
        return;
    }
    sink_.PlaySoundFile(file);
}

}  // namespace brikkon
