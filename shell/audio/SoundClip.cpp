/*
 * Turns a WAV file into a clip of interleaved stereo float frames at the caller's rate. The data
 * passes through three buffers: SDL's own from the load, a larger scratch one that the conversion
 * works in, and the clip's samples. A failure at any step gives nullptr, never a half-filled clip.
 */
#include "shell/audio/SoundClip.h"

#include <QFile>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace brikkon {

namespace {

struct WavData {
    SDL_AudioSpec layout{};  // the file's sample format, channels and rate
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Runs on every return from Load, so none of them frees the buffer itself; SDL_FreeWAV accepts
    // the null left by a failed load.
    ~WavData() { SDL_FreeWAV(buffer); }
};

}  // namespace

std::unique_ptr<SoundClip> SoundClip::Load(const QString& path, int sampleRate)
{
    if (path.isEmpty())
        return nullptr;
    WavData wav;
    if (SDL_LoadWAV(QFile::encodeName(path).constData(), &wav.layout, &wav.buffer, &wav.length) == nullptr)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.layout.format, wav.layout.channels, wav.layout.freq, AUDIO_F32SYS, 2, sampleRate) < 0)
        return nullptr;
    // SDL converts in place and needs len_mult times the input's room for it.
    std::vector<Uint8> buffer(static_cast<std::size_t>(wav.length) * static_cast<std::size_t>(cvt.len_mult));
    std::copy(wav.buffer, wav.buffer + wav.length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wav.length);
    if (SDL_ConvertAudio(&cvt) != 0)
        return nullptr;
    auto clip = std::make_unique<SoundClip>();
    // len_cvt is the converted size in bytes: 1000 bytes of 16-bit mono already at the target rate
    // become 4000, so 1000 floats or 500 frames.
    clip->samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    if (clip->Frames() == 0)
        return nullptr;
    return clip;
}

}  // namespace brikkon
