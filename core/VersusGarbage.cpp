#include "core/VersusGarbage.h"

#include "core/Shapes.h"

#include <algorithm>
#include <array>

namespace brikkon {

namespace {

// Blocks of `colour` next to (row, col) in a straight line one way.
int SameColourFrom(const WellGrid& grid, int row, int col, int dr, int dc, int colour)
{
    int n = 0;
    for (int r = row + dr, c = col + dc; r >= 1 && r <= grid.RowCount() && c >= 1 && c <= grid.ColCount();
         r += dr, c += dc, ++n) {
        const std::optional<TPoint>& block = grid.Block(r, c);
        if (!block || block->Tag() != colour)
            break;
    }
    return n;
}

bool StartsRun(const WellGrid& grid, int row, int col, int colour)
{
    constexpr std::array<std::array<int, 2>, 4> directions{{{0, 1}, {1, 0}, {1, 1}, {1, -1}}};
    return std::any_of(directions.begin(), directions.end(), [&](const std::array<int, 2>& d) {
        return 1 + SameColourFrom(grid, row, col, d[0], d[1], colour) +
                   SameColourFrom(grid, row, col, -d[0], -d[1], colour) >= 3;
    });
}

// The colours of Color Tetris figures (see ChooseNextImage), tried from a
// place that varies along the row; the first that starts no run is taken.
// Filled bottom row first, each run's last block sees the whole run.
int GarbageColour(const WellGrid& grid, int row, int col, int colours)
{
    for (int i = 0; i < colours; ++i) {
        const int colour = (row + col + i) % colours;
        if (!StartsRun(grid, row, col, colour))
            return colour;
    }
    return (row + col) % colours;
}

}  // namespace

int GarbageRowsSent(Variant variant, const RemovalReport& removal)
{
    if (removal.special)
        return 0;
    if (Traits(variant).Colors)
        return removal.cascadeStep > 1 ? 1 : 0;
    constexpr std::array<int, 6> sentFor{0, 0, 1, 2, 4, 6};
    return sentFor[static_cast<size_t>(std::clamp(removal.count, 0, 5))];
}

bool RaiseGarbageRows(WellGrid& grid, std::span<const int> holes, Variant variant, const GameSettings& settings)
{
    const int n = static_cast<int>(holes.size());
    if (n == 0)
        return true;
    if (n > grid.RowCount() || !grid.RaiseRows(n))
        return false;
    const bool colours = Traits(variant).Colors;
    const int palette = FigureColourCount(settings.Pictures(), settings.Difficulty);
    // The last picture of the set marks garbage where colours do not count.
    const int plain = settings.Pictures() - 1;
    for (int i = 0; i < n; ++i) {
        const int row = grid.RowCount() - i;
        for (int col = 1; col <= grid.ColCount(); ++col)
            if (col != holes[static_cast<size_t>(i)])
                grid.PutNewBlock(row, col, colours ? GarbageColour(grid, row, col, palette) : plain,
                                 settings.BlockSet);
    }
    return true;
}

}  // namespace brikkon
