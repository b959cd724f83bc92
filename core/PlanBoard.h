#pragma once

#include "core/Shape.h"
#include "core/WellLimits.h"

#include <array>
#include <cstdint>

namespace brikkon {

class TGlass;

// The well as the computer player thinks about it: a bit per cell, by row
// and by column, and in Color Tetris each block's colour. Cheap to copy, so
// that a placement can be tried on a copy; it knows the removal rules but
// nothing of scores, levels or figures.
class PlanBoard {
public:
    // What a placement removed.
    struct Removal {
        int rows = 0;    // full rows
        int blocks = 0;  // blocks of Color Tetris runs
        int steps = 0;   // Color Tetris cascade steps
    };

    // The blocks of the well, without the falling figure.
    explicit PlanBoard(const TGlass& glass);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Occupied(int row, int col) const { return (rowBits_[row] >> col & 1u) != 0; }
    // -1 for an empty cell; the picture outside Color Tetris.
    int Colour(int row, int col) const { return colours_[Index(row, col)]; }

    // The matrix with slot (1, 1) on cell (x, y) lies on empty cells of the well.
    bool Fits(const Shape& shape, int x, int y) const;
    // The row where the matrix comes to rest falling straight from y.
    // Precondition: Fits(shape, x, y).
    int DropRow(const Shape& shape, int x, int y) const;
    // Puts the matrix's blocks (coloured by matrix row in Color Tetris, -1
    // for none) and removes full rows, or in Color Tetris every run of three
    // and the cascade after it.
    Removal Place(const Shape& shape, int x, int y, const std::array<int, 4>& colours);

    // The highest block of a column (RowCount + 1 when empty).
    int Top(int col) const;
    // Empty cells below the highest block of a column.
    int Holes(int col) const;
    // Changes between empty and filled along each row (walls filled) and
    // down each column (the floor filled).
    int RowTransitions() const;
    int ColumnTransitions() const;
    // Each run of empty cells with filled neighbours (or walls) on both
    // sides adds 1 + 2 + ... + its depth.
    int WellSums() const;
    // Pairs of equal colours among the neighbours of the cell, in Color Tetris.
    int SameColourNeighbours(int row, int col, int colour) const;

private:
    static int Index(int row, int col) { return (row - 1) * WellLimits::MaxCols + (col - 1); }
    void Put(int row, int col, int colour);
    // Cells whose block is new where it stands: only runs through them can
    // be new.
    struct Cells {
        std::array<std::uint16_t, WellLimits::MaxRows * WellLimits::MaxCols> at{};
        int size = 0;
        void Add(int row, int col) { at[static_cast<size_t>(size++)] = static_cast<std::uint16_t>(row * 32 + col); }
    };
    // Per row, a bit for each column.
    using RowMasks = std::array<std::uint32_t, WellLimits::MaxRows + 2>;

    // Blocks of the cell's colour next to it in a straight line one way.
    int SameColourFrom(int row, int col, int dr, int dc) const;
    int RemoveFullRows();
    Removal RemoveColourRuns(Cells changed);
    // Removes the marked blocks and lets the blocks above them fall onto the
    // block or floor below; returns where the fallen blocks now stand.
    Cells Settle(const RowMasks& marked);

    int rows_;
    int cols_;
    bool colourRuns_;
    // Bit c of row r: cell (r, c) filled; bit r of column c likewise.
    std::array<std::uint32_t, WellLimits::MaxRows + 2> rowBits_{};
    std::array<std::uint64_t, WellLimits::MaxCols + 2> colBits_{};
    std::array<std::int8_t, WellLimits::MaxRows * WellLimits::MaxCols> colours_{};
};

}  // namespace brikkon
