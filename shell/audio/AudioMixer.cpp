#include "shell/audio/AudioMixer.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>

namespace brikkon {

namespace {

// Headroom so that music, an effect and a tone together rarely clip.
constexpr float MusicGain = 0.6f;
constexpr float EffectGain = 0.8f;
// libopenmpt renders in chunks of the scratch buffer, whatever the device asks.
constexpr std::size_t ScratchFrames = 1024;
// A track that is changed or stopped fades out over this many frames (15 ms):
// a cut mid-waveform clicks, a longer fade would blur into the next track.
constexpr std::size_t FadeOutFrames = AudioMixer::SampleRate * 15 / 1000;

// Adds what is left of `source` from `frame` on at `gain`; returns the new frame.
std::size_t AddFrames(float* stereo, std::size_t frames, const float* source, std::size_t sourceFrames,
                      std::size_t frame, float gain)
{
    const std::size_t run = std::min(frames, sourceFrames - frame);
    for (std::size_t i = 0; i < 2 * run; ++i)
        stereo[i] += gain * source[2 * frame + i];
    return frame + run;
}

}  // namespace

AudioMixer::AudioMixer() : scratch_(2 * ScratchFrames), fadeOut_(2 * FadeOutFrames), tones_(SampleRate) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::Mix(float* stereo, std::size_t frames)
{
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    MixMusic(stereo, frames);
    MixFadeOut(stereo, frames);
    MixEffect(stereo, frames);
    tones_.Render(stereo, frames);
    std::for_each(stereo, stereo + 2 * frames, [](float& s) { s = std::clamp(s, -1.0f, 1.0f); });
}

bool AudioMixer::Silent() const
{
    const bool music = (module_ && !musicEnded_) || fadeOutFrame_ < fadeOutFrames_;
    const bool effect = effect_ && effectFrame_ < effect_->Frames();
    return !music && !effect && tones_.Silent();
}

void AudioMixer::MixMusic(float* stereo, std::size_t frames)
{
    for (std::size_t done = 0; module_ && !musicEnded_ && done < frames;) {
        const std::size_t wanted = std::min(frames - done, ScratchFrames);
        const std::size_t got = module_->read_interleaved_stereo(SampleRate, wanted, scratch_.data());
        for (std::size_t i = 0; i < 2 * got; ++i)
            stereo[2 * done + i] += MusicGain * scratch_[i];
        done += got;
        musicEnded_ = got < wanted;
    }
}

void AudioMixer::MixFadeOut(float* stereo, std::size_t frames)
{
    fadeOutFrame_ = AddFrames(stereo, frames, fadeOut_.data(), fadeOutFrames_, fadeOutFrame_, 1.0f);
}

void AudioMixer::RenderFadeOut()
{
    if (!module_ || musicEnded_)
        return;  // a fade still running goes on: a change of track hands over nothing in between
    fadeOutFrame_ = 0;
    fadeOutFrames_ = module_->read_interleaved_stereo(SampleRate, FadeOutFrames, fadeOut_.data());
    for (std::size_t frame = 0; frame < fadeOutFrames_; ++frame) {
        const float gain = MusicGain * static_cast<float>(FadeOutFrames - frame - 1) / FadeOutFrames;
        fadeOut_[2 * frame] *= gain;
        fadeOut_[2 * frame + 1] *= gain;
    }
}

void AudioMixer::MixEffect(float* stereo, std::size_t frames)
{
    if (!effect_)
        return;
    effectFrame_ = AddFrames(stereo, frames, effect_->samples.data(), effect_->Frames(), effectFrame_, EffectGain);
}

std::unique_ptr<openmpt::module> AudioMixer::ExchangeModule(std::unique_ptr<openmpt::module> module)
{
    RenderFadeOut();
    musicEnded_ = false;
    std::swap(module_, module);
    return module;
}

MusicProgress AudioMixer::Progress() const
{
    return module_ ? MusicProgress{module_->get_position_seconds(), musicEnded_} : MusicProgress{};
}

std::unique_ptr<SoundClip> AudioMixer::ExchangeEffect(std::unique_ptr<SoundClip> clip)
{
    effectFrame_ = 0;
    std::swap(effect_, clip);
    return clip;
}

}  // namespace brikkon
