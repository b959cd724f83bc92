#pragma once

#include "components/TModPlugPlayer.h"
#include "shell/audio/AudioMixer.h"
#include "shell/audio/SoundSink.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

namespace brikkon {

class AlsaErrorSilencer;
class SdlSubsystem;

// The program's one audio output: an SDL device whose callback mixes music,
// sound effect and tones. Constructing it touches no device; Start() opens
// one and may come after the window is on screen, since opening takes time.
// Without a usable device everything stays silent and nothing is reported.
//
// SDL's audio thread wakes for every buffer even while the device is paused,
// so a device left open costs CPU time with nothing to play. The engine
// closes it once all sources have been silent for `linger`, and opens it
// again when a sound starts. The linger bridges the quiet spells of a game,
// so that the device is not reopened for every sound. Silence is noticed on
// the owner's thread, from a timer of its event loop: the audio callback
// itself must never close its own device.
class AudioEngine final : public MusicOutput, public SoundSink {
public:
    static constexpr std::chrono::milliseconds DefaultLinger{10000};

    explicit AudioEngine(std::chrono::milliseconds linger = DefaultLinger);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void Start();
    // A device could be opened: sounds are heard.
    bool Running() const { return audio_ != nullptr; }
    // The open SDL device, 0 while the engine is idle or not running.
    std::uint32_t Device() const { return device_; }

    void PlaySoundFile(const QString& path) override;
    // Blocks for the pair's full length, and until the device has taken the
    // last tone frame, but never longer than a short time-out beyond it.
    void PlayTonePair(TonePair pair) override;
    void ToneOn(int hz);
    void ToneOff();

    std::unique_ptr<openmpt::module> ExchangeModule(std::unique_ptr<openmpt::module> module) override;
    MusicProgress Progress() const override;

private:
    class Lock;
    using Clock = std::chrono::steady_clock;
    static void Callback(void* engine, std::uint8_t* stream, int bytes);

    // Opens the device and starts it; false when none could be opened.
    bool Open();
    // Called after a hand-over that may start a sound, outside the device lock.
    void Wake();
    void CloseWhenQuiet();

    std::chrono::milliseconds linger_;
    bool started_ = false;
    std::unique_ptr<AlsaErrorSilencer> alsaQuiet_;
    std::unique_ptr<SdlSubsystem> audio_;
    std::uint32_t device_ = 0;
    AudioMixer mixer_;
    Clock::time_point lastHeard_;
    QTimer quietCheck_;
};

}  // namespace brikkon
