#pragma once

#include "core/WellGrid.h"

namespace brikkon {

// Marks every straight run of three or more blocks of equal picture in rows,
// columns and both diagonals and returns the number of markings: a block in
// runs of several directions is counted once per run.
int MarkColorRuns(WellGrid& grid);

}  // namespace brikkon
