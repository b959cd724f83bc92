/*
 * Holds a figure's blocks in a slot array with a mask beside it, and turns, shifts and empties
 * them. The well tests the mask for fit, so slots and mask must change together. RotateCells and
 * CycleColors only rearrange slots; PlaceCells must follow to give the blocks their new cells, as
 * RotateProc and RotateBackProc do.
 */
#include "core/TFigure.h"

#include "core/Shapes.h"

namespace brikkon {

TFigure::TFigure(brikkon::Variant variant, int picture, int blockSet, const Shape& shape, int col, int row)
    : variant_(variant), col_(col), row_(row)
{
    if (Traits(variant).Colors) {
        int colours = picture;
        for (int row = 2; row <= 4; ++row) {
            slots_[row - 1][2] = TPoint(colours % 10, blockSet, 0, 0);
            mask_[row - 1][2] = 1;
            colours /= 10;
        }
    } else {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (shape[r][c] != 0) {
                    slots_[r][c] = TPoint(picture, blockSet, 0, 0);
                    mask_[r][c] = 1;
                }
    }
    PlaceCells();
}

std::optional<TPoint> TFigure::TakeSlot(int row, int col)
{
    std::optional<TPoint> block;
    // Swapping with an empty optional really empties the slot; a plain move would leave it holding
    // a moved-from block.
    block.swap(slots_[row - 1][col - 1]);
    mask_[row - 1][col - 1] = 0;
    return block;
}

PictureMatrix TFigure::SlotPictures() const
{
    PictureMatrix pictures{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (slots_[r][c])
                pictures[r][c] = static_cast<uint8_t>(slots_[r][c]->Tag());
    return pictures;
}

int TFigure::CellCount() const { return BlockCount(mask_); }

// Reads the hundreds digit from row 4 first, the reverse of the constructor, with an empty slot
// counting as 0. Otherwise the blocks share one picture, so the first found will do; a figure
// without blocks gives 0.
int TFigure::PictureNumber() const
{
    if (Traits(variant_).Colors) {
        int number = 0;
        for (int row = 4; row >= 2; --row)
            number = number * 10 + (slots_[row - 1][2] ? slots_[row - 1][2]->Tag() : 0);
        return number;
    }
    for (const auto& row : slots_)
        for (const auto& slot : row)
            if (slot)
                return slot->Tag();
    return 0;
}

void TFigure::RotateProc()
{
    if (Traits(variant_).Colors)
        CycleColors();
    else
        RotateCells();
    PlaceCells();
}

void TFigure::RotateBackProc()
{
    // Going round once less than a whole cycle: three quarter turns, or two
    // steps of the three colours.
    const bool colors = Traits(variant_).Colors;
    for (int step = 0; step < (colors ? 2 : 3); ++step) {
        if (colors)
            CycleColors();
        else
            RotateCells();
    }
    PlaceCells();
}

void TFigure::RotateCells()
{
    decltype(slots_) turned;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            turned[5 - c - 1][r - 1] = std::move(slots_[r - 1][c - 1]);
    slots_ = std::move(turned);
    mask_ = RotatedCounterClockwise(mask_);
}

// The mask stays as it is because all three slots are taken to be full. Picture number 102 has
// colours 2, 0, 1 from row 2 down; one step makes them 0, 1, 2, so the number becomes 210.
void TFigure::CycleColors()
{
    // Colours move up one row in column 3; the top one wraps to the bottom.
    std::optional<TPoint> top = std::move(slots_[1][2]);
    slots_[1][2] = std::move(slots_[2][2]);
    slots_[2][2] = std::move(slots_[3][2]);
    slots_[3][2] = std::move(top);
}

// TGlass::TryMove changes its own figureX_ and figureY_ along with each shift; the two positions
// must stay equal.
void TFigure::ShiftLeft()
{
    --col_;
    PlaceCells();
}

void TFigure::ShiftRight()
{
    ++col_;
    PlaceCells();
}

void TFigure::ShiftDown()
{
    ++row_;
    PlaceCells();
}

// With col_ 4 and row_ 1, the block in slot row 2, column 3 gets cell column 6, row 2.
void TFigure::PlaceCells()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (slots_[r][c])
                slots_[r][c]->SetCell(col_ + c, row_ + r);
}

}  // namespace brikkon
