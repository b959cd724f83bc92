#pragma once

#include "shell/audio/ToneSource.h"

#include <QString>

namespace brikkon {

// What game sounds are played through: the audio engine, or a recorder in tests.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Returns at once. A new sound cuts the one still playing; an empty path
    // or a file that cannot be played gives silence.
    virtual void PlaySoundFile(const QString& path) = 0;
    // Returns when the second tone has ended.
    virtual void PlayTonePair(TonePair pair) = 0;
};

}  // namespace brikkon
