#pragma once

#include "core/GameEffects.h"
#include "shell/audio/SoundSink.h"

#include <optional>

namespace brikkon {

class TOptions;

// Which sound each event makes: nothing with NoSound, else the event's tone
// pair with PCSpeaker (some events have none), else the event's sound file.
// The options are read at every event, so dialog changes apply at once.
class SoundEventPlayer {
public:
    SoundEventPlayer(const TOptions& options, SoundSink& sink);

    void Play(SoundEvent event);
    // A score entered the best-scores table; this event has no tone pair.
    void PlayBestScore();

private:
    void Play(const QString& file, std::optional<TonePair> tones);

    const TOptions& options_;
    SoundSink& sink_;
};

}  // namespace brikkon
