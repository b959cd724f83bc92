#pragma once

namespace brikkon {

// Nearest whole number, a half going to the even neighbour, whatever the
// floating-point rounding mode. A float converts exactly, so single-precision
// layout sums round as they would in their own type.
int RoundHalfEven(double v);

}  // namespace brikkon
