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

}  // namespace

AudioMixer::AudioMixer() : scratch_(2 * ScratchFrames), tones_(SampleRate) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::Mix(float* stereo, std::size_t frames)
{
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    MixMusic(stereo, frames);
    MixEffect(stereo, frames);
    tones_.Render(stereo, frames);
    std::for_each(stereo, stereo + 2 * frames, [](float& s) { s = std::clamp(s, -1.0f, 1.0f); });
}

bool AudioMixer::Silent() const
{
    const bool music = module_ && !musicEnded_;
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

void AudioMixer::MixEffect(float* stereo, std::size_t frames)
{
    if (!effect_)
        return;
    const std::size_t run = std::min(frames, effect_->Frames() - effectFrame_);
    const float* source = effect_->samples.data() + 2 * effectFrame_;
    for (std::size_t i = 0; i < 2 * run; ++i)
        stereo[i] += EffectGain * source[i];
    effectFrame_ += run;
}

std::unique_ptr<openmpt::module> AudioMixer::ExchangeModule(std::unique_ptr<openmpt::module> module)
{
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
