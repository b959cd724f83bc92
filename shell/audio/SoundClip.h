#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace brikkon {

// A sound effect decoded and converted to the mixer's format: interleaved
// stereo float frames at the mixer's rate.
struct SoundClip {
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / 2; }

    // nullptr for an empty path or a file that is missing, empty or not a
    // readable WAV file.
    static std::unique_ptr<SoundClip> Load(const QString& path, int sampleRate);
};

}  // namespace brikkon
