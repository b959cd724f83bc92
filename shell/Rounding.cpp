/*
 * Rounds by taking the floor and looking at the remaining fraction.
 */
#include "shell/Rounding.h"

#include <cmath>

namespace brikkon {

int RoundHalfEven(double v)
{
    const double below = std::floor(v);
    const double fraction = v - below;
    double result = below;
    // -2.5 has floor -3, which is odd, so it becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result += 1.0;
    return static_cast<int>(result);
}

}  // namespace brikkon
