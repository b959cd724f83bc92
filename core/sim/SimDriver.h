#pragma once

#include "core/sim/SimOptions.h"

#include <ostream>

namespace brikkon {

// The exit statuses of brikkon-sim besides 0.
inline constexpr int SimFileError = 1;
inline constexpr int SimBadOption = 2;
inline constexpr int SimReplayMissed = 3;

// Plays the game (or the replay) the options describe, prints its end as
// JSON on `out` and any failure on `err`; returns the exit status. --help
// and --version are the caller's.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace brikkon
