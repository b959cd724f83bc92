/*
 * Runs the real engine on SDL drivers that need no sound card and checks what it plays, when its
 * device is open and that it copes without one. The disk driver records the output to a file,
 * which the tests cut into runs of sound and measure for length and pitch. The driver is chosen
 * through the environment, so a test must set it before it starts an engine. Closing an idle
 * device depends on the Qt event loop, so tests that wait for it have to process events.
 */
#include "shell/audio/AudioEngine.h"

#include "app/TOptions.h"
#include "components/TModPlugPlayer.h"
#include "shell/audio/MusicPlaylist.h"
#include "shell/audio/SoundEventPlayer.h"
#include "tests/components/TModPlugPlayerFixture.h"
#include "tests/shell/AudioTestSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace brikkon {
namespace {

using namespace std::chrono_literals;
using testing::SoundRuns;

constexpr int Rate = AudioMixer::SampleRate;

// Points SDL at a chosen audio driver for one test and restores the old one.
class AudioDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Kept apart from the value, because qgetenv gives an empty array both for an unset
        // variable and for an empty one.
        hadDriver = qEnvironmentVariableIsSet("SDL_AUDIODRIVER");
        oldDriver = qgetenv("SDL_AUDIODRIVER");
    }
    void TearDown() override
    {
        if (hadDriver)
            qputenv("SDL_AUDIODRIVER", oldDriver);
        else
            qunsetenv("SDL_AUDIODRIVER");
    }

    // The disk driver writes what the device plays, raw, to a file.
    QString UseDiskDriver()
    {
        const QString path = dir.filePath("out.raw");
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", path.toUtf8());
        return path;
    }
    QString File(const QString& name, const QByteArray& data)
    {
        const QString path = dir.filePath(name);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(testing::WriteFile(path, data));
        return path;
    }

    QTemporaryDir dir;
    bool hadDriver = false;
    QByteArray oldDriver;
};

TEST_F(AudioDriver, OutputCarriesTonePairEffectAndMusicInTurn)
{
    const QString recording = UseDiskDriver();
    const QString wav = File("a.wav", testing::SineWav(22050, 440, 0.2));
    const QString song = File("a.mod", testing::TinyModule(1));
    {
        // The engine lives in a block of its own, so that it is gone, and the recording finished,
        // before the file is read.
        AudioEngine engine;
        engine.Start();
        ASSERT_TRUE(engine.Running());
        TModPlugPlayer player(&engine);
        player.Init();

        const auto start = std::chrono::steady_clock::now();
        engine.PlayTonePair(TonePair::ToneHighLow);
        // The call blocks until the pair has been played: two tones of 70 ms are 140 ms.
        EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);
        // The pauses keep the sounds apart in the recording. The effect lasts 200 ms of the next
        // 350, which leaves about 150 ms of silence before the music.
        std::this_thread::sleep_for(150ms);
        engine.PlaySoundFile(wav);
        std::this_thread::sleep_for(350ms);
        player.SongName = song;
        ASSERT_TRUE(player.Load());
        player.Play();
        std::this_thread::sleep_for(300ms);
        player.Stop();
        std::this_thread::sleep_for(100ms);
    }
    const std::vector<float> out = testing::ReadFloats(recording);
    const auto runs = SoundRuns(out, Rate / 50);
    ASSERT_EQ(runs.size(), 3u);

    const std::size_t tone = Rate * 70 / 1000;
    // Exact to the frame: nothing may be lost when the device starts or where the two tones meet.
    EXPECT_EQ(runs[0].Length(), 2 * tone);
    EXPECT_NEAR(testing::Frequency(out, runs[0].begin, runs[0].begin + tone, Rate), 900, 20);
    EXPECT_NEAR(testing::Frequency(out, runs[0].begin + tone, runs[0].end, Rate), 600, 20);

    // 0.2 s of sound, give or take 10 ms for the conversion from 22050 Hz.
    EXPECT_NEAR(runs[1].Length(), Rate / 5, Rate / 100);
    EXPECT_NEAR(testing::Frequency(out, runs[1].begin, runs[1].end, Rate), 440, 10);

    // The music had about 300 ms, but start and stop depend on the machine's timing, so just a
    // lower bound of 200 ms is asked for.
    EXPECT_GT(runs[2].Length(), Rate / 5);
}

// Runs the event loop, and so the engine's silence check, until the engine
// has closed its device or a generous time has passed.
bool WaitUntilIdle(const AudioEngine& engine)
{
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (engine.Device() != 0 && std::chrono::steady_clock::now() < giveUp) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
    // Looks at the device once more, so running out of time gives false.
    return engine.Device() == 0;
}

bool DevicePlaying(const AudioEngine& engine)
{
    // The status is asked for an open device only; 0 means there is none.
    return engine.Device() != 0 && SDL_GetAudioDeviceStatus(engine.Device()) == SDL_AUDIO_PLAYING;
}

TEST_F(AudioDriver, DeviceRunsOnlyWhileASourceSoundsAndIsHeardAfterReopening)
{
    const QString recording = UseDiskDriver();
    const QString wav = File("a.wav", testing::SineWav(22050, 440, 0.1));
    // The device closes after 40 ms of silence here, which keeps the waits short.
    AudioEngine engine(40ms);
    TModPlugPlayer player(&engine);
    player.Init();
    player.SongName = File("a.mod", testing::TinyModule(1));
    engine.Start();
    ASSERT_TRUE(engine.Running());
    // Start opens the device even though nothing sounds yet; the silence then closes it.
    EXPECT_TRUE(DevicePlaying(engine));
    ASSERT_TRUE(WaitUntilIdle(engine));

    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<void()> stop;  // empty: the sound ends by itself
    };
    // The effect has to stay last, because the recording checked at the end holds what was played
    // since the device last opened.
    const Case cases[] = {
        {"tone", [&] { engine.ToneOn(440); }, [&] { engine.ToneOff(); }},
        {"tone pair", [&] { engine.PlayTonePair(TonePair::ToneLowHigh); }, {}},
        {"music", [&] { ASSERT_TRUE(player.Load()); player.Play(); }, [&] { player.Stop(); }},
        {"effect", [&] { engine.PlaySoundFile(wav); }, {}},
    };
    for (const Case& c : cases) {
        c.start();
        EXPECT_TRUE(DevicePlaying(engine)) << c.name;
        // The tone pair and the effect last 140 and 100 ms and would be over before the 300 ms
        // below, so they skip this part.
        if (c.stop) {
            // Many lingers long: a source still sounding keeps the device open.
            const auto until = std::chrono::steady_clock::now() + 300ms;
            while (std::chrono::steady_clock::now() < until) {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(5ms);
            }
            EXPECT_TRUE(DevicePlaying(engine)) << c.name;
            c.stop();
        }
        // This also leaves the device closed for the next case, which therefore has to reopen it.
        EXPECT_TRUE(WaitUntilIdle(engine)) << c.name;
    }

    // Sources that give silence leave the device closed.
    engine.ToneOn(18);
    engine.PlaySoundFile(QString());
    player.Stop();
    // Asked at once, without running the event loop, so a device opened by one of these calls
    // would still be open. It would also have overwritten the recording read below.
    EXPECT_EQ(engine.Device(), 0u);

    // The disk driver starts its file afresh on every opening: what it holds
    // is the effect, played whole through the reopened device.
    const std::vector<float> out = testing::ReadFloats(recording);
    const auto runs = SoundRuns(out, Rate / 50);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].Length(), Rate / 10, Rate / 100);
    EXPECT_NEAR(testing::Frequency(out, runs[0].begin, runs[0].end, Rate), 440, 10);
}

TEST_F(AudioDriver, NoSoundKeepsEveryEventAndTheMusicSilent)
{
    const QString recording = UseDiskDriver();
    TOptions options;
    // The sounds and the song below are real files, so the silence can come from the option alone
    // and not from something that failed to load.
    options.NoSound = true;
    options.SndThrow = options.sndBoom = options.sndNextLevel = options.SndEndGame = options.SndClap =
        options.SndRotate = File("a.wav", testing::SineWav(22050, 440, 0.05));
    const QString song = File("a.mod", testing::TinyModule(1));
    // Both speaker settings are tried, since the events must stay silent whether they would be
    // tones or files.
    for (bool speaker : {false, true}) {
        options.PCSpeaker = speaker;
        AudioEngine engine;
        engine.Start();
        ASSERT_TRUE(engine.Running());
        TModPlugPlayer player(&engine);
        player.Init();
        MusicPlaylist playlist(options, player, {song});
        playlist.PlayNextTrack();
        SoundEventPlayer sounds(options, engine);
        for (SoundEvent event : {SoundEvent::Drop, SoundEvent::Shot, SoundEvent::Turn, SoundEvent::Removal,
                                 SoundEvent::LevelUp, SoundEvent::GameOver})
            sounds.Play(event);
        sounds.PlayBestScore();
        std::this_thread::sleep_for(200ms);
    }
    const std::vector<float> out = testing::ReadFloats(recording);
    // Shows that the device did run: an empty recording would pass the next check without proving
    // anything.
    EXPECT_GT(out.size(), static_cast<std::size_t>(Rate / 10));
    EXPECT_TRUE(SoundRuns(out, 1).empty());
}

TEST_F(AudioDriver, WithoutAUsableDeviceEverythingIsSilentAndQuiet)
{
    const QString wav = File("a.wav", testing::SineWav(22050, 440, 0.05));
    // No driver named at all: on a machine without sound SDL tries every
    // system driver, and none of them may print anything.
    for (const char* driver : {"", "no-such-driver"}) {
        if (*driver != '\0')
            qputenv("SDL_AUDIODRIVER", driver);
        else
            qunsetenv("SDL_AUDIODRIVER");
        ::testing::internal::CaptureStderr();
        {
            AudioEngine engine;
            engine.Start();
            engine.PlaySoundFile(wav);
            engine.ToneOn(440);
            engine.ToneOff();
            const auto start = std::chrono::steady_clock::now();
            engine.PlayTonePair(TonePair::ToneWideLowHigh);
            // The wide pair takes twice 90 ms. Without a device nothing plays it to its end, so
            // the call must not wait for that; 300 ms are allowed for a slow machine.
            EXPECT_LT(std::chrono::steady_clock::now() - start, 180ms + 300ms);
            TModPlugPlayer player(&engine);
            player.Init();
            player.SongName = File("a.mod", testing::TinyModule(1));
            // The results are not looked at: these calls just have to return without printing.
            player.Load();
            player.Play();
            player.Stop();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "driver '" << driver << "'";
    }
}

}  // namespace
}  // namespace brikkon
