#include "shell/audio/AudioEngine.h"

#include "shell/audio/AlsaErrorSilencer.h"
#include "shell/audio/SdlSubsystem.h"

#include <SDL.h>

#include <libopenmpt/libopenmpt.hpp>

#include <chrono>
#include <thread>

namespace brikkon {

namespace {

// Long enough for any device to take a buffer, short enough that a device
// that stopped calling back does not freeze the window noticeably.
constexpr std::chrono::milliseconds TonePairTimeOut{250};
constexpr std::chrono::milliseconds TonePollPeriod{2};

}  // namespace

// The device lock, held around every hand-over between the window's thread
// and the audio callback. Before Start() there is no callback to exclude.
class AudioEngine::Lock {
public:
    explicit Lock(const AudioEngine& engine) : device_(engine.device_)
    {
        if (device_ != 0)
            SDL_LockAudioDevice(device_);
    }
    ~Lock()
    {
        if (device_ != 0)
            SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

AudioEngine::AudioEngine(std::chrono::milliseconds linger) : linger_(linger)
{
    // Checking twice per linger leaves at least half a linger between the
    // end of the last sound and the close, time enough for the buffers in
    // flight to be heard.
    quietCheck_.setInterval(linger_ / 2);
    QObject::connect(&quietCheck_, &QTimer::timeout, [this] { CloseWhenQuiet(); });
}

AudioEngine::~AudioEngine()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
}

void AudioEngine::Start()
{
    if (started_)
        return;
    started_ = true;
    alsaQuiet_ = std::make_unique<AlsaErrorSilencer>();
    audio_ = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    // A driver without a device may still keep a thread of its own busy.
    if (!audio_->Ready() || !Open())
        audio_.reset();
}

bool AudioEngine::Open()
{
    if (!audio_)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioEngine::Callback;
    wanted.userdata = this;
    // SDL converts if the hardware wants another format; the mixer stays simple.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0)
        return false;
    SDL_PauseAudioDevice(device_, 0);
    lastHeard_ = Clock::now();
    quietCheck_.start();
    return true;
}

void AudioEngine::Wake()
{
    lastHeard_ = Clock::now();
    // Without a device no callback runs, so the mixer needs no lock here.
    if (device_ == 0 && !mixer_.Silent())
        Open();
}

void AudioEngine::CloseWhenQuiet()
{
    bool silent = false;
    {
        Lock lock(*this);
        silent = mixer_.Silent();
    }
    const auto now = Clock::now();
    if (!silent)
        lastHeard_ = now;
    else if (now - lastHeard_ >= linger_) {
        quietCheck_.stop();
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void AudioEngine::Callback(void* engine, std::uint8_t* stream, int bytes)
{
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    static_cast<AudioEngine*>(engine)->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioEngine::PlaySoundFile(const QString& path)
{
    std::unique_ptr<SoundClip> clip = SoundClip::Load(path, AudioMixer::SampleRate);
    {
        Lock lock(*this);
        clip = mixer_.ExchangeEffect(std::move(clip));
    }
    Wake();
}

void AudioEngine::PlayTonePair(TonePair pair)
{
    {
        Lock lock(*this);
        mixer_.Tones().SchedulePair(pair);
    }
    Wake();
    // Counted from the opened device, since opening one takes a while.
    const auto start = Clock::now();
    const auto length = std::chrono::milliseconds(2 * TonesOf(pair).toneMs);
    std::this_thread::sleep_until(start + length);
    const auto giveUp = start + length + TonePairTimeOut;
    while (device_ != 0 && Clock::now() < giveUp) {
        {
            Lock lock(*this);
            if (!mixer_.Tones().PairPending())
                return;
        }
        std::this_thread::sleep_for(TonePollPeriod);
    }
    // No device, or one that stopped calling back: the pair must not sound late.
    ToneOff();
}

void AudioEngine::ToneOn(int hz)
{
    {
        Lock lock(*this);
        mixer_.Tones().ToneOn(hz);
    }
    Wake();
}

void AudioEngine::ToneOff()
{
    Lock lock(*this);
    mixer_.Tones().ToneOff();
}

std::unique_ptr<openmpt::module> AudioEngine::ExchangeModule(std::unique_ptr<openmpt::module> module)
{
    {
        Lock lock(*this);
        module = mixer_.ExchangeModule(std::move(module));
    }
    Wake();
    return module;
}

MusicProgress AudioEngine::Progress() const
{
    Lock lock(*this);
    return mixer_.Progress();
}

}  // namespace brikkon
