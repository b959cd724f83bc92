#pragma once

namespace brikkon {

// The sizes a well may have, wherever one is chosen, stored or read back.
struct WellLimits {
    static constexpr int MinCols = 4;
    static constexpr int MaxCols = 20;
    static constexpr int MinRows = 1;
    static constexpr int MaxRows = 48;

    static constexpr bool Fits(int rows, int cols)
    {
        return rows >= MinRows && rows <= MaxRows && cols >= MinCols && cols <= MaxCols;
    }
};

}  // namespace brikkon
