/*
 * Generates square waves sample by sample, either one lasting tone or a pair of timed ones.
 * SchedulePair and ToneOn only set state; Render moves it on, counting down the frames of the
 * current segment and switching to the next in the middle of a buffer if need be.
 */
#include "shell/audio/ToneSource.h"

#include <algorithm>

namespace brikkon {

namespace {

constexpr int SilentUpToHz = 18;
// Square waves are loud for their energy; keep them below the music.
constexpr float ToneAmplitude = 0.2f;

}  // namespace

TonePairTones TonesOf(TonePair pair)
{
    switch (pair) {
    case TonePair::ToneHighLow: return {900, 600, 70};
    case TonePair::ToneLowHigh: return {600, 900, 70};
    case TonePair::ToneWideHighLow: return {1000, 400, 90};
    case TonePair::ToneWideLowHigh: return {400, 1000, 90};
    }
    return {0, 0, 0};
}

ToneSource::ToneSource(int sampleRate) : sampleRate_(sampleRate) {}

void ToneSource::ToneOn(int hz)
{
    // An index past the last segment means no pair is pending, so the new tone has no time limit.
    nextSegment_ = pair_.size();
    hz_ = hz > SilentUpToHz ? hz : 0;
}

void ToneSource::ToneOff()
{
    ToneOn(0);
}

void ToneSource::SchedulePair(TonePair pair)
{
    const TonePairTones tones = TonesOf(pair);
    // Multiplied before dividing to keep whole-number precision: 44100 Hz for 70 ms gives 3087
    // frames per tone.
    const auto frames = static_cast<std::size_t>(sampleRate_) * static_cast<std::size_t>(tones.toneMs) / 1000;
    pair_ = {Segment{tones.firstHz, frames}, Segment{tones.secondHz, frames}};
    nextSegment_ = 0;
    hz_ = tones.firstHz;
    phase_ = 0.0;
}

bool ToneSource::PairPending() const
{
    return nextSegment_ < pair_.size();
}

void ToneSource::Render(float* stereo, std::size_t frames)
{
    std::size_t done = 0;
    while (done < frames) {
        const bool timed = PairPending();
        // Stops at the end of the buffer or of the segment, whichever is first. With 3087-frame
        // tones and a 4096-frame buffer, the first pass renders 3087 frames and the second 1009,
        // leaving 2078 for the next call.
        const std::size_t run = timed ? std::min(frames - done, pair_[nextSegment_].frames) : frames - done;
        if (hz_ != 0) {
            const double step = static_cast<double>(hz_) / sampleRate_;
            for (std::size_t i = done; i < done + run; ++i) {
                const float value = phase_ < 0.5 ? ToneAmplitude : -ToneAmplitude;
                stereo[2 * i] += value;
                stereo[2 * i + 1] += value;
                phase_ += step;
                if (phase_ >= 1.0)
                    phase_ -= 1.0;
            }
        }
        done += run;
        if (timed && (pair_[nextSegment_].frames -= run) == 0) {
            ++nextSegment_;
            hz_ = PairPending() ? pair_[nextSegment_].hz : 0;
        }
    }
}

}  // namespace brikkon
