/*
 * Looks up ALSA's handler setter at run time, so the program need not link to ALSA; a missing
 * library or symbol gives null and the call is skipped.
 */
#include "shell/audio/AlsaErrorSilencer.h"

#include <dlfcn.h>

namespace brikkon {

namespace {

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void DropMessage(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler FindSetter(void* library)
{
    return library == nullptr ? nullptr
                              : reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
}

}  // namespace

AlsaErrorSilencer::AlsaErrorSilencer() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL))
{
    if (const SetErrorHandler set = FindSetter(library_))
        set(&DropMessage);
}

AlsaErrorSilencer::~AlsaErrorSilencer()
{
    // Null restores ALSA's default handler, and this must happen while the library is still held.
    if (const SetErrorHandler set = FindSetter(library_))
        set(nullptr);
    if (library_ != nullptr)
        dlclose(library_);
}

}  // namespace brikkon
