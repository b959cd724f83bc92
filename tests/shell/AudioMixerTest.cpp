/*
 * Checks tones, effects, music and file loading by calling the mixer directly, with no sound
 * device. Time is therefore counted in frames that the test asks for, and most limits can be exact
 * to a single frame. Render returns interleaved stereo, so frame n has its left sample at 2n and
 * its right one at 2n + 1. A source is started or exchanged first, and then heard in the next
 * Render, which also moves it on; Silent tells whether anything is left to play.
 */
#include "shell/audio/AudioMixer.h"

#include "tests/components/TModPlugPlayerFixture.h"
#include "tests/shell/AudioTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace brikkon {
namespace {

constexpr int Rate = AudioMixer::SampleRate;

std::vector<float> Render(AudioMixer& mixer, std::size_t frames)
{
    std::vector<float> out(2 * frames, 1.0f);  // the mixer must overwrite, not add to, stale data
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioTones, FrequenciesUpTo18HzAreSilenceAndFromThereOnATone)
{
    AudioMixer mixer;
    mixer.Tones().ToneOn(18);
    EXPECT_TRUE(testing::SoundRuns(Render(mixer, Rate / 10), 1).empty());
    mixer.Tones().ToneOn(19);
    // A full second, because a tenth of one would hold fewer than two periods of 19 Hz.
    const std::vector<float> out = Render(mixer, Rate);
    EXPECT_NEAR(testing::Frequency(out, 0, Rate, Rate), 19, 1);
    mixer.Tones().ToneOff();
    EXPECT_TRUE(testing::SoundRuns(Render(mixer, Rate / 10), 1).empty());
}

TEST(AudioTones, EachPairSoundsItsTwoFrequenciesForTheirFullLengthThenStops)
{
    struct Case {
        TonePair pair;
        int first, second, ms;
    };
    for (const Case& c : {Case{TonePair::ToneHighLow, 900, 600, 70}, Case{TonePair::ToneLowHigh, 600, 900, 70},
                          Case{TonePair::ToneWideHighLow, 1000, 400, 90},
                          Case{TonePair::ToneWideLowHigh, 400, 1000, 90}}) {
        // A new mixer for each pair, so that the first tone must begin at frame 0.
        AudioMixer mixer;
        mixer.Tones().SchedulePair(c.pair);
        EXPECT_TRUE(mixer.Tones().PairPending());
        std::vector<float> out;
        // Device buffers that do not divide the tones evenly.
        for (int chunk = 0; chunk < 30; ++chunk) {
            // The mixer has to keep its place in the pair between calls, since a change of tone
            // falls in the middle of a buffer.
            const std::vector<float> part = Render(mixer, 1000);
            out.insert(out.end(), part.begin(), part.end());
        }
        const std::size_t tone = Rate * c.ms / 1000;
        const auto runs = testing::SoundRuns(out, 2);
        // One run means that there is no gap where the tones meet, and its end shows that both had
        // their full length.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].begin, 0u);
        EXPECT_EQ(runs[0].end, 2 * tone);
        EXPECT_NEAR(testing::Frequency(out, 0, tone, Rate), c.first, 15);
        EXPECT_NEAR(testing::Frequency(out, tone, 2 * tone, Rate), c.second, 15);
        EXPECT_FALSE(mixer.Tones().PairPending());
    }
}

TEST(AudioTones, ToneOnCancelsAPendingPair)
{
    AudioMixer mixer;
    mixer.Tones().SchedulePair(TonePair::ToneHighLow);
    // ToneOff also drops a pair that was scheduled but of which no frame has been mixed yet.
    mixer.Tones().ToneOff();
    EXPECT_FALSE(mixer.Tones().PairPending());
    EXPECT_TRUE(testing::SoundRuns(Render(mixer, Rate / 10), 1).empty());
}

// A clip with the same value in every sample, so that one sample of the output shows which clip is
// playing and at what gain.
std::unique_ptr<SoundClip> Constant(float value, std::size_t frames)
{
    auto clip = std::make_unique<SoundClip>();
    clip->samples.assign(2 * frames, value);
    return clip;
}

TEST(AudioEffects, ANewEffectCutsTheOneStillPlayingAndAnEndedOneFallsSilent)
{
    AudioMixer mixer;
    mixer.ExchangeEffect(Constant(0.5f, 1000));
    std::vector<float> out = Render(mixer, 100);
    // 0.5 in the clip comes out as 0.4, a gain of 0.8; in the same way -0.25 becomes -0.2 below.
    EXPECT_FLOAT_EQ(out[0], 0.4f);  // at effect gain
    // The replaced clip is handed back even though 900 of its frames were still to come.
    EXPECT_NE(mixer.ExchangeEffect(Constant(-0.25f, 50)), nullptr);
    out = Render(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], -0.2f);
    // The new clip has 50 frames, so frame 49 is its last. Frame 50 must be zero; had the old clip
    // gone on beneath it, 0.4 would show there.
    EXPECT_FLOAT_EQ(out[2 * 49], -0.2f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.0f);
}

TEST(AudioSilence, TheMixerFallsSilentExactlyWhenItsSourceHasPlayedOut)
{
    const QByteArray song = testing::TinyModule(1);  // 7.68 s
    const std::size_t pair = 2 * static_cast<std::size_t>(Rate) * 70 / 1000;
    struct Case {
        const char* name;
        std::function<void(AudioMixer&)> start;
        std::size_t stillSounding;  // frames after which the source is still heard
        std::size_t playedOut;      // frames after which it has ended
    };
    // Effect and tone pair are checked to the frame: one frame before the end they still sound.
    // The song ends somewhere between whole seconds, so 7 and 8 s enclose it.
    const Case cases[] = {
        {"effect", [](AudioMixer& m) { m.ExchangeEffect(Constant(0.5f, 1000)); }, 999, 1000},
        {"tone pair", [](AudioMixer& m) { m.Tones().SchedulePair(TonePair::ToneHighLow); }, pair - 1, pair},
        {"music",
         [&song](AudioMixer& m) { m.ExchangeModule(std::make_unique<openmpt::module>(song.constData(), song.size())); },
         7 * Rate, 8 * Rate},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        EXPECT_TRUE(mixer.Silent()) << c.name;
        c.start(mixer);
        Render(mixer, c.stillSounding);
        EXPECT_FALSE(mixer.Silent()) << c.name;
        // Renders just the remainder, as the mixer goes on from where the first call stopped.
        Render(mixer, c.playedOut - c.stillSounding);
        EXPECT_TRUE(mixer.Silent()) << c.name;
    }

    AudioMixer mixer;
    mixer.Tones().ToneOn(18);
    // A tone too low to be heard counts as silence from the start, without any rendering.
    EXPECT_TRUE(mixer.Silent());
    mixer.Tones().ToneOn(440);
    Render(mixer, Rate);
    // A held tone has no end of its own; it lasts until ToneOff, which takes effect at once.
    EXPECT_FALSE(mixer.Silent());
    mixer.Tones().ToneOff();
    EXPECT_TRUE(mixer.Silent());
}

// Takes both channels together, from beginFrame up to but not including endFrame. The range must
// not be empty, because its length is the divisor.
double Rms(const std::vector<float>& stereo, std::size_t beginFrame, std::size_t endFrame)
{
    double energy = 0.0;
    for (std::size_t i = 2 * beginFrame; i < 2 * endFrame; ++i)
        energy += stereo[i] * stereo[i];
    return std::sqrt(energy / (2.0 * static_cast<double>(endFrame - beginFrame)));
}

// A change of track (the player stops the old module, then hands over the new
// one) lets the old one die away within 10-20 ms instead of cutting it.
TEST(AudioMusic, ATrackTakenAwayFadesOutOverFifteenMillisecondsInsteadOfStopping)
{
    const QByteArray song = testing::TinyModule(1);
    AudioMixer mixer;
    mixer.ExchangeModule(std::make_unique<openmpt::module>(song.constData(), song.size()));
    // Measures the second quarter of a second, after the song's opening. The lower limit below
    // makes sure that the later ratios compare with music and not with near silence.
    const double playing = Rms(Render(mixer, Rate / 2), Rate / 4, Rate / 2);
    ASSERT_GT(playing, 0.05);

    // The first call gives the old module back; the second has none to give, although the mixer is
    // still fading and so not silent.
    ASSERT_NE(mixer.ExchangeModule(nullptr), nullptr);
    EXPECT_EQ(mixer.ExchangeModule(nullptr), nullptr) << "handing over nothing keeps the fade going";
    EXPECT_FALSE(mixer.Silent());
    // Whole frames in a millisecond, rounded down, so the times below are very slightly short at
    // rates that do not divide evenly.
    const std::size_t ms = Rate / 1000;
    const std::vector<float> out = Render(mixer, 30 * ms);
    EXPECT_GT(Rms(out, 0, 3 * ms), 0.7 * playing) << "the first frames continue at full level";
    EXPECT_GT(Rms(out, 7 * ms, 10 * ms), 0.1 * playing) << "still heard after 7 ms";
    EXPECT_LT(Rms(out, 7 * ms, 10 * ms), 0.6 * playing) << "but fading";
    const auto runs = testing::SoundRuns(out, 1);
    ASSERT_FALSE(runs.empty());
    // The end of the last sound is where the fade ran out; it has to lie between 10 and 20 ms,
    // well inside the 30 ms rendered.
    EXPECT_GE(runs.back().end, 10 * ms);
    EXPECT_LE(runs.back().end, 20 * ms);
    EXPECT_TRUE(mixer.Silent());
}

TEST(AudioEffects, EmptyMissingAndUnreadableFilesGiveNoClip)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.wav");
    const QString junk = dir.filePath("junk.wav");
    // Opening for writing creates the file, and the temporary closes it again with nothing in it.
    QFile(empty).open(QIODevice::WriteOnly);
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Has the RIFF and WAVE marks in their right places but no usable chunks after them, so
        // looking at the marks alone would not be enough to refuse it.
        file.write("RIFF....WAVEnot really");
    }
    for (const QString& path : {QString(), dir.filePath("missing.wav"), empty, junk})
        EXPECT_EQ(SoundClip::Load(path, Rate), nullptr) << path.toStdString();
}

TEST(AudioEffects, WavFilesAreConvertedToTheMixerFormat)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.wav");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The block closes the file before Load reads it.
        file.write(testing::SineWav(11025, 300, 0.5));
    }
    const auto clip = SoundClip::Load(path, Rate);
    ASSERT_NE(clip, nullptr);
    // Half a second stays half a second, now counted at the mixer's rate, with 10 ms allowed for
    // the conversion.
    EXPECT_NEAR(static_cast<double>(clip->Frames()), Rate / 2, Rate / 100);
    // Samples copied without a change of rate would play too fast and give a higher pitch than 300
    // Hz.
    EXPECT_NEAR(testing::Frequency(clip->samples, 0, clip->Frames(), Rate), 300, 5);
    EXPECT_FLOAT_EQ(clip->samples[2 * 1000], clip->samples[2 * 1000 + 1]);  // mono to both sides
}

}  // namespace
}  // namespace brikkon
