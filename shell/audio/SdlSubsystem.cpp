#include "shell/audio/SdlSubsystem.h"

#include <SDL.h>

namespace brikkon {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's own log lines (e.g. about the driver it picked) are not for the player.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    ready_ = SDL_InitSubSystem(flags_) == 0;
}

SdlSubsystem::~SdlSubsystem()
{
    if (ready_)
        SDL_QuitSubSystem(flags_);
}

}  // namespace brikkon
