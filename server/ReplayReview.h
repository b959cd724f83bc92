#pragma once

#include "core/ReplayRunner.h"
#include "server/ResultStore.h"

#include <optional>
#include <string_view>

namespace brikkon::server {

// Why a sent replay does not prove a stored result.
struct ReplayRefusal {
    int status;
    std::string_view why;
};

// Plays the replay file `bytes` within `budget` and tells whether it is a new
// game of the result's variant, with the game's own point and line units,
// that reaches exactly the result's score. A continued saved game is refused
// whatever it reaches: its start is a state nobody saw played.
std::optional<ReplayRefusal> ReviewReplay(std::string_view bytes, const StoredResult& result, const ReplayBudget& budget);

} // namespace brikkon::server
