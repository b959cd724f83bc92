#pragma once

namespace brikkon {

// ALSA prints its configuration errors straight to stderr, e.g. on a machine
// without a sound card, and SDL falls back to it when no sound server runs.
// While this object lives, ALSA's messages are dropped. Where ALSA is not
// installed it does nothing.
class AlsaErrorSilencer {
public:
    AlsaErrorSilencer();
    ~AlsaErrorSilencer();
    AlsaErrorSilencer(const AlsaErrorSilencer&) = delete;
    AlsaErrorSilencer& operator=(const AlsaErrorSilencer&) = delete;

private:
    void* library_ = nullptr;  // keeps ALSA, and so the installed handler, loaded
};

}  // namespace brikkon
