#pragma once

#include <array>
#include <cstddef>

namespace brikkon {

// The two-tone beeps that stand in for sound files on the PC-speaker setting.
enum class TonePair { ToneHighLow, ToneLowHigh, ToneWideHighLow, ToneWideLowHigh };

struct TonePairTones {
    int firstHz;
    int secondHz;
    int toneMs;  // each of the two tones lasts this long
};

TonePairTones TonesOf(TonePair pair);

// A square-wave tone generator, the speaker of this program. Either sounds
// one frequency until told otherwise, or a scheduled pair of tones that
// ends in silence. Not thread-safe: the owner serialises access.
class ToneSource {
public:
    explicit ToneSource(int sampleRate);

    // 18 Hz or less is silence. Cancels a scheduled pair.
    void ToneOn(int hz);
    void ToneOff();
    void SchedulePair(TonePair pair);
    // True while scheduled tones remain to be rendered.
    bool PairPending() const;
    bool Silent() const { return hz_ == 0 && !PairPending(); }

    // Adds the tone to interleaved stereo frames.
    void Render(float* stereo, std::size_t frames);

private:
    struct Segment {
        int hz = 0;
        std::size_t frames = 0;
    };

    int sampleRate_;
    int hz_ = 0;
    double phase_ = 0.0;
    std::array<Segment, 2> pair_{};
    std::size_t nextSegment_ = pair_.size();  // none pending
};

}  // namespace brikkon
