#pragma once

#include "core/TGlass.h"
#include "shell/GameSession.h"
#include "shell/WatchSession.h"

namespace brikkon::testing {

// The player's well, for tests and benchmarks that set a game state up
// directly or move the figure without the window.
struct SessionAccess {
    static TGlass& Well(GameSession& session) { return *session.glass_; }
    // Ends the watched replay's game as its last event would.
    static void EndReplayGame(GameSession& session) { session.watch_->EndGame(true); }
};

}  // namespace brikkon::testing
