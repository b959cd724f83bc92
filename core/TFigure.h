#pragma once

#include "core/Shape.h"
#include "core/TPoint.h"
#include "core/Variant.h"

#include <array>
#include <optional>

namespace brikkon {

// A falling figure (or the preview of the next one): a 4 x 4 matrix of block
// slots placed with slot (1, 1) on cell (Col, Row) of its surface. It does
// not test anything: the well decides whether a move or turn is allowed.
class TFigure {
public:
    // Builds one block per occupied slot of `shape`, all showing `picture`
    // of `blockSet`. In Color Tetris it builds exactly three
    // blocks in rows 2-4 of column 3 whatever the shape, coloured by the
    // digits of `picture` (units row 2, tens row 3, hundreds row 4).
    TFigure(brikkon::Variant variant, int picture, int blockSet, const Shape& shape, int col, int row);

    brikkon::Variant Variant() const { return variant_; }
    int Col() const { return col_; }
    int Row() const { return row_; }

    // Row and column counted from 1.
    const std::optional<TPoint>& Slot(int row, int col) const { return slots_[row - 1][col - 1]; }
    // Empties the slot and hands its block over (the well takes it on landing).
    std::optional<TPoint> TakeSlot(int row, int col);
    // 1 where a slot holds a block.
    const Shape& Mask() const { return mask_; }
    // The picture index of every slot's block, or empty.
    PictureMatrix SlotPictures() const;
    int CellCount() const;
    // The picture number the figure was built from, as it stands now (in
    // Color Tetris the digits follow the turned colours).
    int PictureNumber() const;

    // The turn fixed at construction: CycleColors in Color Tetris, else
    // RotateCells; then PlaceCells.
    void RotateProc();
    // The turn the other way: RotateProc undone.
    void RotateBackProc();
    void RotateCells();
    void CycleColors();

    void ShiftLeft();
    void ShiftRight();
    void ShiftDown();
    void PlaceCells();

private:
    brikkon::Variant variant_;
    int col_;
    int row_;
    std::array<std::array<std::optional<TPoint>, 4>, 4> slots_;
    Shape mask_{};
};

}  // namespace brikkon
