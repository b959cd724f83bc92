#pragma once

#include "components/TModPlugPlayer.h"
#include "shell/audio/AudioMixer.h"
#include "shell/audio/SoundSink.h"

#include <cstdint>
#include <memory>

namespace brikkon {

class AlsaErrorSilencer;
class SdlSubsystem;

// The program's one audio output: an SDL device whose callback mixes music,
// sound effect and tones. Constructing it touches no device; Start() opens
// one and may come after the window is on screen, since opening takes time.
// Without a usable device everything stays silent and nothing is reported.
class AudioEngine final : public MusicOutput, public SoundSink {
public:
    AudioEngine();
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void Start();
    bool Running() const { return device_ != 0; }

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
    static void Callback(void* engine, std::uint8_t* stream, int bytes);

    std::unique_ptr<AlsaErrorSilencer> alsaQuiet_;
    std::unique_ptr<SdlSubsystem> audio_;
    std::uint32_t device_ = 0;
    AudioMixer mixer_;
};

}  // namespace brikkon
