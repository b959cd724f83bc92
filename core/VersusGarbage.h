#pragma once

#include "core/GameSettings.h"
#include "core/RemovalReport.h"
#include "core/Variant.h"
#include "core/WellGrid.h"

#include <span>

namespace brikkon {

// The rows a removal sends to the opponent's well in a versus match: 2 rows
// removed at once send 1, 3 send 2, 4 send 4, 5 or more send 6; in Color
// Tetris every cascade step after the first sends 1; a special figure's
// removal sends nothing.
int GarbageRowsSent(Variant variant, const RemovalReport& removal);

// Lifts the well by one row per hole and fills the new bottom rows, the
// first hole the lowest row, leaving each row's hole column (1..ColCount)
// empty. False, with the well unchanged, when a block would be pushed over
// the top. The blocks draw nothing from the well's random source, so both
// wells of a match keep the same figures. In Color Tetris each block takes
// a figure colour that starts no run, so that rising rows never remove
// themselves.
bool RaiseGarbageRows(WellGrid& grid, std::span<const int> holes, Variant variant, const GameSettings& settings);

}  // namespace brikkon
