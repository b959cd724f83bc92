// Figures: the mixing cost per second of audio (music, an effect and a tone
// together; the time per iteration divided by one second is the share of one
// core the audio callback takes), and how long a track change holds up the
// window's thread.
#include "app/TOptions.h"
#include "components/TModPlugPlayer.h"
#include "shell/audio/AudioEngine.h"
#include "shell/audio/AudioMixer.h"
#include "shell/audio/MusicPlaylist.h"

#include <QFile>

#include <libopenmpt/libopenmpt.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace brikkon {
namespace {

QString DataFolder(const char* name)
{
    const char* root = std::getenv("BRIKKON_SOURCE_DIR");
    return QString::fromLocal8Bit(root != nullptr ? root : ".") + QLatin1Char('/') + QLatin1String(name);
}

std::unique_ptr<openmpt::module> FirstTrack()
{
    QFile file(MusicPlaylist::FindTracks(DataFolder("Music")).value(0));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray data = file.readAll();
    auto module = std::make_unique<openmpt::module>(data.constData(), static_cast<std::size_t>(data.size()));
    module->set_repeat_count(-1);  // never runs dry, whatever the iteration count
    return module;
}

void MixOneSecondOfMusicEffectAndTone(benchmark::State& state)
{
    AudioMixer mixer;
    auto module = FirstTrack();
    if (!module) {
        state.SkipWithError("no music track found; set BRIKKON_SOURCE_DIR");
        return;
    }
    mixer.ExchangeModule(std::move(module));
    mixer.Tones().ToneOn(900);
    const QString effect = DataFolder("Sounds") + QStringLiteral("/gameover.wav");
    constexpr std::size_t DeviceFrames = 1024;
    std::vector<float> buffer(2 * DeviceFrames);
    for (auto _ : state) {
        state.PauseTiming();
        mixer.ExchangeEffect(SoundClip::Load(effect, AudioMixer::SampleRate));
        state.ResumeTiming();
        for (std::size_t done = 0; done < AudioMixer::SampleRate; done += DeviceFrames) {
            mixer.Mix(buffer.data(), DeviceFrames);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
}
BENCHMARK(MixOneSecondOfMusicEffectAndTone)->Unit(benchmark::kMillisecond);

void TrackChangeOnTheWindowThread(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioEngine engine;
    engine.Start();
    TModPlugPlayer player(&engine);
    player.Init();
    TOptions options;
    MusicPlaylist playlist(options, player, MusicPlaylist::FindTracks(DataFolder("Music")));
    if (playlist.MusicTracks().isEmpty()) {
        state.SkipWithError("no music track found; set BRIKKON_SOURCE_DIR");
        return;
    }
    for (auto _ : state)
        playlist.PlayNextTrack();
}
BENCHMARK(TrackChangeOnTheWindowThread)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brikkon
