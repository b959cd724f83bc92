#pragma once

#include "components/TModPlugPlayer.h"
#include "shell/audio/SoundClip.h"
#include "shell/audio/ToneSource.h"

#include <memory>
#include <vector>

namespace brikkon {

// Mixes the three sources of the program's sound into interleaved stereo
// float frames: the music module, the current sound effect and the tones.
// Not thread-safe: the audio engine holds the device lock around every call
// from the window's thread, and builds and frees what it hands over outside.
class AudioMixer {
public:
    static constexpr int SampleRate = 48000;

    AudioMixer();
    ~AudioMixer();

    // Overwrites `frames` stereo frames.
    void Mix(float* stereo, std::size_t frames);
    // True when Mix would give nothing but silence until a source changes:
    // no music left to play, the effect played out and no tone on.
    bool Silent() const;

    // The module handed back has rendered a short fade-out beyond the last
    // frame heard, which the next calls of Mix play instead of a hard cut.
    std::unique_ptr<openmpt::module> ExchangeModule(std::unique_ptr<openmpt::module> module);
    MusicProgress Progress() const;
    // A new effect cuts the one still playing, which is returned to be freed.
    std::unique_ptr<SoundClip> ExchangeEffect(std::unique_ptr<SoundClip> clip);
    ToneSource& Tones() { return tones_; }

private:
    void MixMusic(float* stereo, std::size_t frames);
    void MixEffect(float* stereo, std::size_t frames);
    void MixFadeOut(float* stereo, std::size_t frames);
    void RenderFadeOut();

    std::unique_ptr<openmpt::module> module_;
    bool musicEnded_ = false;
    std::vector<float> scratch_;
    std::vector<float> fadeOut_;  // the outgoing module's last frames, already faded
    std::size_t fadeOutFrames_ = 0;
    std::size_t fadeOutFrame_ = 0;
    std::unique_ptr<SoundClip> effect_;
    std::size_t effectFrame_ = 0;
    ToneSource tones_;
};

}  // namespace brikkon
