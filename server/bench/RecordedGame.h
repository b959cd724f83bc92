#pragma once

#include "core/Replay.h"

#include <cstdint>

namespace brikkon::server {

// A game of the automatic player on a 10 by 20 well, recorded as the game
// records one, ended after at most `figures` figures: what a player's replay
// looks like to the server, for its tests and its benchmarks.
Replay PlayRecordedGame(Variant variant, std::uint64_t seed, int figures);

} // namespace brikkon::server
