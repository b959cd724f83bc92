/*
 * Keeps three records of a well in step: the state of its cells, walls included, the blocks
 * themselves, and a count of blocks per row. PutBlock and RemoveBlock update all three, and the
 * moves of rows and cells carry them along. Rows or cells that are to go are first marked through
 * SetCell, which touches neither blocks nor counts; a collapse then removes them and lets the rest
 * fall.
 */
#include "core/WellGrid.h"

namespace brikkon {

WellGrid::WellGrid(int rows, int cols) : rows_(rows), cols_(cols)
{
    Reset();
}

void WellGrid::PutBlock(int row, int col, TPoint block)
{
    std::optional<TPoint>& slot = blocks_[BlockIndex(row, col)];
    // A block that replaces another must not be counted twice, or RowFull would compare a wrong
    // number with ColCount.
    if (!slot)
        ++rowBlocks_[row];
    slot = block;
    SetCell(row, col, Occupied);
}

void WellGrid::PutNewBlock(int row, int col, int picture, int blockSet)
{
    PutBlock(row, col, TPoint(picture, blockSet, col, row));
}

void WellGrid::RemoveBlock(int row, int col)
{
    std::optional<TPoint>& slot = blocks_[BlockIndex(row, col)];
    if (slot)
        --rowBlocks_[row];
    slot.reset();
    SetCell(row, col, Empty);
}

void WellGrid::Reset()
{
    // Everything becomes wall first; Clear then opens only rows 1..RowCount and columns
    // 1..ColCount, and what it leaves is the border.
    cells_.fill(Occupied);
    Clear();
}

void WellGrid::Clear()
{
    for (int r = 1; r <= RowCount(); ++r)
        for (int c = 1; c <= ColCount(); ++c)
            RemoveBlock(r, c);
}

void WellGrid::SetDimensions(int rows, int cols)
{
    rows_ = rows;
    cols_ = cols;
    // Clear reaches only the new size, so blocks of a larger old well would survive outside it.
    // The counts are zeroed too, as RemoveBlock lowers them only where a block stood.
    blocks_.fill(std::nullopt);
    rowBlocks_.fill(0);
    Reset();
}

bool WellGrid::Fits(int x, int y, const Shape& shape) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (shape[r][c] != 0 && Cell(y + r, x + c) != Empty)
                return false;
    return true;
}

std::vector<std::optional<uint8_t>> WellGrid::Pictures() const
{
    std::vector<std::optional<uint8_t>> pictures;
    pictures.reserve(static_cast<size_t>(RowCount() * ColCount()));
    for (int r = 1; r <= RowCount(); ++r)
        for (int c = 1; c <= ColCount(); ++c) {
            const std::optional<TPoint>& block = Block(r, c);
            pictures.push_back(block ? std::optional<uint8_t>(static_cast<uint8_t>(block->Tag()))
                                     : std::nullopt);
        }
    return pictures;
}

void WellGrid::PutPictures(const std::vector<std::optional<uint8_t>>& pictures, int blockSet)
{
    size_t i = 0;
    for (int r = 1; r <= RowCount(); ++r)
        for (int c = 1; c <= ColCount(); ++c, ++i)
            if (pictures[i])
                PutNewBlock(r, c, *pictures[i], blockSet);
}

bool WellGrid::TopRowOccupied() const { return rowBlocks_[1] > 0; }

void WellGrid::MoveRow(int from, int to)
{
    for (int c = 1; c <= ColCount(); ++c) {
        std::optional<TPoint>& source = blocks_[BlockIndex(from, c)];
        std::optional<TPoint>& target = blocks_[BlockIndex(to, c)];
        target.reset();
        if (source) {
            source->SetCell(c, to);
            target.swap(source);
        }
        SetCell(to, c, Cell(from, c));
        SetCell(from, c, Empty);
    }
    rowBlocks_[to] = rowBlocks_[from];
    rowBlocks_[from] = 0;
}

int WellGrid::CollapseMarkedRows()
{
    // Rows above the highest block are empty and stay so; only the rows
    // from there down need to move.
    int highest = 1;
    while (highest <= RowCount() && rowBlocks_[highest] == 0)
        ++highest;
    // One pass from the bottom: every kept row falls by the number of removed
    // rows below it.
    int target = RowCount();
    int removed = 0;
    for (int row = RowCount(); row >= highest; --row) {
        // Column 1 speaks for the whole row. With 24 rows, of which 22 and 24 are marked, `target`
        // stays put at each removed row, so row 23 falls to 24 and row 21 to 23.
        if (Cell(row, 1) == Marked) {
            for (int c = 1; c <= ColCount(); ++c)
                RemoveBlock(row, c);
            ++removed;
            continue;
        }
        // MoveRow empties its target first, so a row already in place must not be moved onto
        // itself.
        if (target != row)
            MoveRow(row, target);
        --target;
    }
    return removed;
}

bool WellGrid::RaiseRows(int n)
{
    for (int r = 1; r <= n; ++r)
        if (rowBlocks_[r] > 0)
            return false;
    // The order from the top down matters: with n = 2, row 3 must leave for row 1 before row 5 is
    // moved into row 3.
    for (int row = n + 1; row <= RowCount(); ++row)
        if (rowBlocks_[row] > 0)
            MoveRow(row, row - n);
    return true;
}

void WellGrid::MoveBlockDown(int row, int col)
{
    std::optional<TPoint>& block = blocks_[BlockIndex(row, col)];
    block->MoveDown();
    blocks_[BlockIndex(row + 1, col)].swap(block);
    SetCell(row + 1, col, Occupied);
    SetCell(row, col, Empty);
    --rowBlocks_[row];
    ++rowBlocks_[row + 1];
}

int WellGrid::CollapseMarkedCells()
{
    int removed = 0;
    for (int c = 1; c <= ColCount(); ++c) {
        // From the bottom up, so that everything below has settled when a block falls: with 24
        // marked and 22 and 23 occupied, 23 drops to 24, then 22 to 23.
        for (int k = RowCount(); k >= 1; --k) {
            if (Cell(k, c) == Marked) {
                RemoveBlock(k, c);
                ++removed;
            } else if (Cell(k, c) == Occupied) {
                for (int row = k; row < RowCount() && Cell(row + 1, c) == Empty; ++row)
                    MoveBlockDown(row, c);
            }
        }
    }
    return removed;
}

}  // namespace brikkon
