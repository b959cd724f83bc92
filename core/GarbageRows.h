#pragma once

#include "core/GameSettings.h"
#include "core/Random.h"
#include "core/WellGrid.h"

namespace brikkon {

// Whether a row of a new game's well gets garbage: with q = rows div 3 and
// the distance from the bottom counted from 1, when distance div q is below
// difficulty - 1. Wells of fewer than three rows get none.
bool RowGetsGarbage(int rows, int row, int difficulty);

// Fills the garbage rows of an empty well with random blocks of the block
// set, bottom row first and each row left to right, each cell with chance
// p / (p + p div 3) (p the set's picture count) until the row holds
// cols - difficulty + 1 blocks, so a row is never full.
void PlaceGarbage(WellGrid& grid, int difficulty, int blockSet, Random& random);

}  // namespace brikkon
