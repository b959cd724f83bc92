#pragma once

#include "core/ClockTimer.h"
#include "core/GameEffects.h"
#include "core/TGlass.h"

#include <cstdint>
#include <optional>

namespace brikkon {

// A well whose two timers run on a play clock its owner keeps, so that a
// match, or a computer player alone, runs headless at the times a window
// would see: the owner moves the clock to NextDue and fires what is due.
class ClockedWell {
public:
    // `effects` and `clock` must outlive the well.
    ClockedWell(GameEffects& effects, const std::uint32_t& clock, const GameSettings& settings, Variant variant,
                int cols, int rows, std::uint64_t seed);

    TGlass& Glass() { return glass_; }
    const TGlass& Glass() const { return glass_; }
    // The earliest time one of its timers is due; empty while both are off.
    std::optional<std::uint32_t> NextDue() const;
    // Fires the fall timer, then the re-arm, when due at the clock's time.
    void FireDue();

private:
    ClockTimerFactory timers_;
    TGlass glass_;
};

}  // namespace brikkon
