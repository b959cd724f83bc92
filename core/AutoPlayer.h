#pragma once

#include "core/HeadlessGame.h"

namespace brikkon {

// A simple deterministic player for headless games: it tries every turn and
// column of the figure in play, takes the place that completes the most rows
// (or, in Color Tetris, touches the most equal colours) with the fewest new
// holes and the lowest, flattest stack, and drops the figure there. A
// special figure fires one shot where it stands and then falls tick by tick.
class AutoPlayer {
public:
    // Places the figure in play. Returns false when no game runs.
    static bool PlaceFigure(HeadlessGame& game);
};

}  // namespace brikkon
