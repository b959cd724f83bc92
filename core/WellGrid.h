#pragma once

#include "core/Shape.h"
#include "core/TPoint.h"
#include "core/WellLimits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace brikkon {

// The cells of the well with their walls, and the blocks standing in them.
// Rows -3..RowCount+4 and columns -3..ColCount+4 exist; everything outside
// rows 1..RowCount and columns 1..ColCount is wall (1), so a 4 x 4 matrix
// whose blocks are in the well, moved or turned once, never reaches outside
// the storage.
class WellGrid {
public:
    static constexpr uint8_t Empty = 0;
    static constexpr uint8_t Occupied = 1;
    static constexpr uint8_t Marked = 2;

    // Precondition: WellLimits::Fits(rows, cols). Builds an empty well.
    WellGrid(int rows, int cols);

    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }

    // Precondition: -3 <= row <= RowCount+4, -3 <= col <= ColCount+4.
    uint8_t Cell(int row, int col) const { return cells_[CellIndex(row, col)]; }
    void SetCell(int row, int col, uint8_t v) { cells_[CellIndex(row, col)] = v; }
    // Precondition: a cell of the well (1..RowCount, 1..ColCount).
    const std::optional<TPoint>& Block(int row, int col) const { return blocks_[BlockIndex(row, col)]; }
    void PutBlock(int row, int col, TPoint block);
    // A new block of that picture of `blockSet` in the cell.
    void PutNewBlock(int row, int col, int picture, int blockSet);
    void RemoveBlock(int row, int col);

    // Empty well, walls around it; the blocks are destroyed.
    void Reset();
    // Every cell of the well empty and without block; walls stay.
    void Clear();
    // Precondition as for the constructor; the well is reset.
    void SetDimensions(int rows, int cols);

    // No occupied slot of the matrix, with slot (1, 1) on cell (x, y), lies
    // on a cell that is not empty. Precondition: -3 <= x <= ColCount+1 and
    // -3 <= y <= RowCount+1.
    bool Fits(int x, int y, const Shape& shape) const;
    // Precondition for both: a row of the well.
    bool RowFull(int row) const { return rowBlocks_[row] == ColCount(); }
    int BlocksInRow(int row) const { return rowBlocks_[row]; }
    // The picture index of every cell, row 1 first; empty where no block.
    std::vector<std::optional<uint8_t>> Pictures() const;
    // Puts new blocks of `blockSet` where the list (in the order of
    // Pictures) names a picture. Precondition: RowCount x ColCount entries.
    void PutPictures(const std::vector<std::optional<uint8_t>>& pictures, int blockSet);
    bool TopRowOccupied() const;

    // Removes the marked rows (cell (row, 1) marked) and lets the rows above
    // fall by the number of removed rows below them, their blocks with them.
    // Returns the rows removed.
    int CollapseMarkedRows();
    // Removes the marked cells (destroying their blocks) and lets every block
    // fall straight down onto the block or floor below it. Returns the number
    // of blocks removed.
    int CollapseMarkedCells();
    // Lifts every row by n, leaving rows RowCount-n+1..RowCount empty. False,
    // and nothing moved, when a block stands in the top n rows and would
    // leave the well. Precondition: 0 <= n <= RowCount.
    bool RaiseRows(int n);

private:
    static constexpr int StorageCols = WellLimits::MaxCols + 8;
    static constexpr int StorageRows = WellLimits::MaxRows + 8;

    static int CellIndex(int row, int col) { return (row + 3) * StorageCols + (col + 3); }
    static int BlockIndex(int row, int col) { return (row - 1) * WellLimits::MaxCols + (col - 1); }
    void MoveRow(int from, int to);
    void MoveBlockDown(int row, int col);

    int rows_;
    int cols_;
    std::array<uint8_t, StorageRows * StorageCols> cells_{};
    std::array<std::optional<TPoint>, WellLimits::MaxRows * WellLimits::MaxCols> blocks_{};
    // Blocks per row (index 1..RowCount), so that full and empty rows are
    // known without a scan.
    std::array<int, WellLimits::MaxRows + 1> rowBlocks_{};
};

}  // namespace brikkon
