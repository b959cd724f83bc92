/*
 * Tries a figure in the well and measures the result. A row mask, a column mask and a colour table
 * describe the same cells, so a change to one must reach the others. Place writes blocks through
 * Put, then either removes full rows or repeats colour removal and settling until no run is left.
 * DropRow and Place index without bounds checks, so the position must first pass Fits.
 */
#include "core/PlanBoard.h"

#include "core/TGlass.h"

#include <algorithm>
#include <bit>

namespace brikkon {

PlanBoard::PlanBoard(const TGlass& glass)
    : rows_(glass.RowCount()), cols_(glass.ColCount()), colourRuns_(Traits(glass.Variant()).Colors)
{
    // Zero counts as a colour, so empty cells need -1 before any block goes in.
    colours_.fill(-1);
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c)
            if (const std::optional<TPoint>& block = glass.Block(r, c))
                Put(r, c, block->Tag());
}

void PlanBoard::Put(int row, int col, int colour)
{
    rowBits_[row] |= 1u << col;
    colBits_[col] |= 1ull << row;
    colours_[Index(row, col)] = static_cast<std::int8_t>(colour);
}

bool PlanBoard::Fits(const Shape& shape, int x, int y) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Empty matrix cells may hang over a wall or the floor. For filled ones the bounds
            // come before Occupied, which would otherwise index outside the well.
            if (shape[r][c] == 0)
                continue;
            const int row = y + r;
            const int col = x + c;
            if (row < 1 || row > rows_ || col < 1 || col > cols_ || Occupied(row, col))
                return false;
        }
    return true;
}

int PlanBoard::DropRow(const Shape& shape, int x, int y) const
{
    // Per matrix column, the first filled cell below its lowest block.
    int fall = rows_;
    for (int c = 0; c < 4; ++c) {
        int lowest = -1;
        for (int r = 0; r < 4; ++r)
            if (shape[r][c] != 0)
                lowest = r;
        // An empty matrix column may lie outside the well, so x + c must not become an index.
        if (lowest < 0)
            continue;
        const int from = y + lowest;
        // The floor is a filled bit at rows_ + 1, so even an empty column stops the fall. With 20
        // rows and from at 5, bit 21 shifts to bit 15: the block falls 15 rows, to row 20.
        const std::uint64_t below = (colBits_[x + c] | 1ull << (rows_ + 1)) >> (from + 1);
        fall = std::min(fall, std::countr_zero(below));
    }
    return y + fall;
}

PlanBoard::Removal PlanBoard::Place(const Shape& shape, int x, int y, const std::array<int, 4>& colours)
{
    Cells placed;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (shape[r][c] != 0) {
                Put(y + r, x + c, colours[static_cast<size_t>(r)]);
                placed.Add(y + r, x + c);
            }
    if (!colourRuns_)
        return {RemoveFullRows(), 0, 0};
    return RemoveColourRuns(placed);
}

int PlanBoard::RemoveFullRows()
{
    const std::uint32_t full = ((1u << cols_) - 1) << 1;
    int target = rows_;
    int removed = 0;
    // Packs the kept rows downwards in one pass. With 20 rows and row 19 full, row 20 stays and
    // row 18 is copied to 19.
    for (int row = rows_; row >= 1; --row) {
        if (rowBits_[row] == full) {
            ++removed;
            continue;
        }
        if (target != row) {
            rowBits_[target] = rowBits_[row];
            for (int c = 1; c <= cols_; ++c)
                colours_[Index(target, c)] = colours_[Index(row, c)];
        }
        --target;
    }
    if (removed == 0)
        return 0;
    // Here target equals removed, and these top rows still hold their old contents.
    for (int row = target; row >= 1; --row) {
        rowBits_[row] = 0;
        for (int c = 1; c <= cols_; ++c)
            colours_[Index(row, c)] = -1;
    }
    for (int c = 1; c <= cols_; ++c) {
        colBits_[c] = 0;
        for (int r = 1; r <= rows_; ++r)
            colBits_[c] |= static_cast<std::uint64_t>(rowBits_[r] >> c & 1u) << r;
    }
    return removed;
}

int PlanBoard::SameColourFrom(int row, int col, int dr, int dc) const
{
    const int colour = Colour(row, col);
    int n = 0;
    for (int r = row + dr, c = col + dc; r >= 1 && r <= rows_ && c >= 1 && c <= cols_ && Colour(r, c) == colour;
         r += dr, c += dc)
        ++n;
    return n;
}

PlanBoard::Removal PlanBoard::RemoveColourRuns(Cells changed)
{
    constexpr int directions[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    Removal removal;
    // The well held no run before, so every run goes through a changed block.
    while (changed.size > 0) {
        RowMasks marked{};
        // Each run counts once, known by its first block and direction, as
        // the game counts a block once per run.
        std::array<RowMasks, 4> counted{};
        int marks = 0;
        for (int i = 0; i < changed.size; ++i) {
            const int row = changed.at[static_cast<size_t>(i)] / 32;
            const int col = changed.at[static_cast<size_t>(i)] % 32;
            // A run of columns 3 to 6 met at column 5 has back 2, length 4 and start 3. Another
            // changed block in it finds the same start, so it is not counted twice.
            for (size_t d = 0; d < 4; ++d) {
                const int dr = directions[d][0], dc = directions[d][1];
                const int back = SameColourFrom(row, col, -dr, -dc);
                const int length = 1 + back + SameColourFrom(row, col, dr, dc);
                const int r0 = row - back * dr, c0 = col - back * dc;
                if (length < 3 || (counted[d][static_cast<size_t>(r0)] >> c0 & 1u) != 0)
                    continue;
                counted[d][static_cast<size_t>(r0)] |= 1u << c0;
                // A block where two runs cross adds to marks twice but is marked once.
                marks += length;
                for (int k = 0; k < length; ++k)
                    marked[static_cast<size_t>(r0 + k * dr)] |= 1u << (c0 + k * dc);
            }
        }
        if (marks == 0)
            break;
        removal.blocks += marks;
        ++removal.steps;
        // Settling waits until every changed block is tested, so crossing runs go together. Each
        // pass removes at least three blocks, which ends the loop.
        changed = Settle(marked);
    }
    return removal;
}

PlanBoard::Cells PlanBoard::Settle(const RowMasks& marked)
{
    std::uint32_t columns = 0;
    for (int r = 1; r <= rows_; ++r)
        columns |= marked[static_cast<size_t>(r)];
    Cells fallen;
    for (int c = 1; c <= cols_; ++c) {
        if ((columns >> c & 1u) == 0)
            continue;
        int target = rows_;
        const int top = Top(c);
        for (int r = rows_; r >= top; --r) {
            const int colour = Colour(r, c);
            const bool removed = (marked[static_cast<size_t>(r)] >> c & 1u) != 0;
            if (colour >= 0 || removed) {
                // Cleared before Put, because a block that stays has target equal to r and would
                // otherwise be erased.
                colours_[Index(r, c)] = -1;
                rowBits_[r] &= ~(1u << c);
                colBits_[c] &= ~(1ull << r);
            }
            if (colour < 0 || removed)
                continue;
            Put(target, c, colour);
            // With rows 18 to 20 filled and 19 marked, 20 stays and 18 lands on 19; only that one
            // can form a new run.
            if (target != r)
                fallen.Add(target, c);
            --target;
        }
    }
    return fallen;
}

int PlanBoard::Top(int col) const
{
    // Row 1 is the top, so the lowest set bit is the highest block.
    return colBits_[col] == 0 ? rows_ + 1 : std::countr_zero(colBits_[col]);
}

int PlanBoard::Holes(int col) const
{
    return rows_ + 1 - Top(col) - std::popcount(colBits_[col]);
}

int PlanBoard::RowTransitions() const
{
    const std::uint32_t walls = 1u | 1u << (cols_ + 1);
    // An empty row changes twice, at its walls.
    int highest = rows_ + 1;
    for (int c = 1; c <= cols_; ++c)
        highest = std::min(highest, Top(c));
    int n = 2 * (highest - 1);
    for (int r = highest; r <= rows_; ++r) {
        const std::uint32_t bits = rowBits_[r] | walls;
        // Bit i of the XOR is set where cells i and i + 1 differ. The mask drops the pair beyond
        // the right wall, which would always count.
        n += std::popcount((bits ^ (bits >> 1)) & ((1u << (cols_ + 1)) - 1));
    }
    return n;
}

int PlanBoard::ColumnTransitions() const
{
    // Covers the pairs from rows 1 and 2 down to the last row and the floor, so an empty column
    // counts one and the ceiling none.
    const std::uint64_t span = ((1ull << rows_) - 1) << 1;
    int n = 0;
    for (int c = 1; c <= cols_; ++c) {
        const std::uint64_t bits = colBits_[c] | 1ull << (rows_ + 1);
        n += std::popcount((bits ^ (bits >> 1)) & span);
    }
    return n;
}

int PlanBoard::WellSums() const
{
    const std::uint64_t all = ((1ull << rows_) - 1) << 1;
    int sum = 0;
    for (int c = 1; c <= cols_; ++c) {
        const std::uint64_t left = c == 1 ? all : colBits_[c - 1];
        const std::uint64_t right = c == cols_ ? all : colBits_[c + 1];
        // A block overhead does not matter: covered cells count too.
        std::uint64_t well = ~colBits_[c] & left & right & all;
        while (well != 0) {
            const int start = std::countr_zero(well);
            const int depth = std::countr_one(well >> start);
            // Empty cells in rows 18 to 20 give start 18 and depth 3, adding 6.
            sum += depth * (depth + 1) / 2;
            well &= ~(((1ull << depth) - 1) << start);
        }
    }
    return sum;
}

int PlanBoard::SameColourNeighbours(int row, int col, int colour) const
{
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = row + dr, c = col + dc;
            // Diagonal neighbours count; cells beyond the walls do not.
            if ((dr != 0 || dc != 0) && r >= 1 && r <= rows_ && c >= 1 && c <= cols_)
                n += Colour(r, c) == colour;
        }
    return n;
}

}  // namespace brikkon
