// SDL is opened when the first sound or joystick needs it, not when the
// program starts: binding SDL and the thirty libraries it depends on costs
// about 15 ms of start-up, before the window can show. Every SDL function
// the program calls is defined here and forwards to the library loaded on
// first use. Without the library each call fails the way SDL itself fails
// without a device, so the game runs on in silence.
#include <SDL.h>

#include <dlfcn.h>

namespace {

// Gives the one SDL handle that the forwarders share, or null when the library cannot be loaded.
// The static is initialised once, even if several threads arrive together, and a failure is kept
// too: SDL is not looked for again during the run.
void* Library()
{
    // RTLD_NOW binds SDL's functions at this point, so an unresolved one fails the load instead of
    // a later call. The handle is never closed, because the forwarders keep pointers into the
    // library.
    static void* const handle = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// Null means either no library or no such symbol, so an SDL that lacks one function loses just
// that one. The cast checks nothing: Function must be the exact pointer type of the SDL function
// named.
template <typename Function>
Function Find(const char* name)
{
    void* library = Library();
    return library ? reinterpret_cast<Function>(::dlsym(library, name)) : nullptr;
}

}  // namespace

// Defines a function under SDL's own name, with C linkage to match SDL.h; a type that differs from
// the declaration there does not compile. `params` is the parameter list, `args` the same names
// passed on, both with their parentheses, and `failed` is returned when the lookup gave null. Each
// function has its own static `real`, looked up at its first call and reused afterwards.
#define BRIKKON_SDL_CALL(result, name, params, args, failed) \
    extern "C" result name params                            \
    {                                                        \
        static const auto real = Find<result(*) params>(#name); \
        return real ? real args : failed;                    \
    }

// A void call cannot report a failure, so without the library it does nothing. SDL_LockAudioDevice
// then locks nothing, but SDL_OpenAudioDevice has returned 0 and no callback runs.
#define BRIKKON_SDL_VOID(name, params, args)                 \
    extern "C" void name params                              \
    {                                                        \
        static const auto real = Find<void(*) params>(#name); \
        if (real)                                            \
            real args;                                       \
    }

// The last argument must be what callers take for failure. SDL_InitSubSystem gives -1, so
// SdlSubsystem, which tests for 0, is not ready and the audio engine drops it. For the joystick
// state reads 0 means a centred axis or hat and a button that is up. An SDL function newly used by
// the program needs an entry here.
BRIKKON_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
BRIKKON_SDL_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
BRIKKON_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
BRIKKON_SDL_VOID(SDL_LogSetOutputFunction, (SDL_LogOutputFunction callback, void* userdata), (callback, userdata))

BRIKKON_SDL_CALL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                 (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                  int allowed_changes),
                 (device, iscapture, desired, obtained, allowed_changes), 0)
BRIKKON_SDL_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
BRIKKON_SDL_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
BRIKKON_SDL_VOID(SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
BRIKKON_SDL_VOID(SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))

BRIKKON_SDL_CALL(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode), nullptr)
BRIKKON_SDL_CALL(SDL_AudioSpec*, SDL_LoadWAV_RW,
                 (SDL_RWops * src, int freesrc, SDL_AudioSpec* layout, Uint8** audio_buf, Uint32* audio_len),
                 (src, freesrc, layout, audio_buf, audio_len), nullptr)
BRIKKON_SDL_VOID(SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
BRIKKON_SDL_CALL(int, SDL_BuildAudioCVT,
                 (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
                  SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate),
                 (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate), -1)
BRIKKON_SDL_CALL(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt), -1)

BRIKKON_SDL_CALL(int, SDL_NumJoysticks, (void), (), 0)
BRIKKON_SDL_CALL(SDL_Joystick*, SDL_JoystickOpen, (int device_index), (device_index), nullptr)
BRIKKON_SDL_VOID(SDL_JoystickClose, (SDL_Joystick * joystick), (joystick))
BRIKKON_SDL_VOID(SDL_JoystickUpdate, (void), ())
BRIKKON_SDL_CALL(int, SDL_JoystickEventState, (int state), (state), -1)
BRIKKON_SDL_CALL(int, SDL_JoystickNumAxes, (SDL_Joystick * joystick), (joystick), -1)
BRIKKON_SDL_CALL(int, SDL_JoystickNumButtons, (SDL_Joystick * joystick), (joystick), -1)
BRIKKON_SDL_CALL(int, SDL_JoystickNumHats, (SDL_Joystick * joystick), (joystick), -1)
BRIKKON_SDL_CALL(Sint16, SDL_JoystickGetAxis, (SDL_Joystick * joystick, int axis), (joystick, axis), 0)
BRIKKON_SDL_CALL(Uint8, SDL_JoystickGetButton, (SDL_Joystick * joystick, int button), (joystick, button), 0)
BRIKKON_SDL_CALL(Uint8, SDL_JoystickGetHat, (SDL_Joystick * joystick, int hat), (joystick, hat), 0)

BRIKKON_SDL_CALL(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index), SDL_FALSE)
BRIKKON_SDL_CALL(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index), nullptr)
BRIKKON_SDL_VOID(SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
BRIKKON_SDL_VOID(SDL_GameControllerUpdate, (void), ())
BRIKKON_SDL_CALL(int, SDL_GameControllerEventState, (int state), (state), -1)
BRIKKON_SDL_CALL(SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController * gamecontroller), (gamecontroller),
                 SDL_FALSE)
BRIKKON_SDL_CALL(Uint8, SDL_GameControllerGetButton,
                 (SDL_GameController * gamecontroller, SDL_GameControllerButton button), (gamecontroller, button), 0)
BRIKKON_SDL_CALL(Sint16, SDL_GameControllerGetAxis,
                 (SDL_GameController * gamecontroller, SDL_GameControllerAxis axis), (gamecontroller, axis), 0)
