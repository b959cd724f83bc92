#pragma once

#include "core/Variant.h"

namespace brikkon {

// The fall interval of a level: 860 ms at level 1, each level the one before
// times 0.7 rounded half to even, never below 1 ms.
unsigned FallIntervalForLevel(int level);
// The interval after one more level.
unsigned NextFallInterval(unsigned interval);

// What a level adds to the counter when it begins: lines, or blocks where
// the variant counts blocks.
int LevelTarget(Variant variant, int level, int lineUnit);

}  // namespace brikkon
