/*
 * Puts a well on timers whose factory remembers them, so that an owner can step it by due times.
 */
#include "core/ClockedWell.h"

#include <algorithm>

namespace brikkon {

ClockedWell::ClockedWell(GameEffects& effects, const std::uint32_t& clock, const GameSettings& settings,
                         Variant variant, int cols, int rows, std::uint64_t seed)
    : timers_(clock), glass_(effects, timers_, settings, variant, cols, rows, [seed] { return seed; })
{
}

std::optional<std::uint32_t> ClockedWell::NextDue() const
{
    // Neither pointer is checked, so both timers must have been created through timers_ before.
    const std::optional<std::uint32_t> fall = timers_.Timer(TimerPurpose::Fall)->Due();
    const std::optional<std::uint32_t> rearm = timers_.Timer(TimerPurpose::DropRearm)->Due();
    if (fall && rearm)
        return std::min(*fall, *rearm);
    return fall ? fall : rearm;
}

void ClockedWell::FireDue()
{
    timers_.Timer(TimerPurpose::Fall)->FireIfDue();
    // Comes second, so it sees whatever the fall tick did to this timer.
    timers_.Timer(TimerPurpose::DropRearm)->FireIfDue();
}

}  // namespace brikkon
