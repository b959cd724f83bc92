#pragma once

#include "core/sim/SimOptions.h"

#include <ostream>

namespace brikkon {

// Plays the match the options describe (options.versus set) to its end and
// prints it as JSON on one line: the winner, the play time and, per well,
// its player, result and the garbage rows it sent. Returns the exit status.
int RunVersus(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace brikkon
