#pragma once

#include "core/TGlass.h"
#include "shell/GameSession.h"

namespace brikkon::testing {

// The player's well, for tests and benchmarks that set a game state up
// directly or move the figure without the window.
struct SessionAccess {
    static TGlass& Well(GameSession& session) { return *session.glass_; }
};

}  // namespace brikkon::testing
