/*
 * Works out where a drop now would take effect, without changing the well. LandingCells either
 * lets the figure's mask fall row by row or, for a special figure, asks FillerTarget or
 * EraserTarget. Both targets start from the block LowestFigureBlock finds and search only that
 * block's column.
 */
#include "core/TGlass.h"

#include <algorithm>

namespace brikkon {

// The caller must have a figure. Mask row 1 lies on figureY_, so with figureY_ at 5 a block in
// mask row 2 stands in well row 6.
std::optional<TGlass::WellCell> TGlass::LowestFigureBlock() const
{
    const Shape& mask = figure_->Mask();
    // Goes bottom row first and left to right, so of two blocks side by side the left one is the
    // start.
    for (int r = 4; r >= 1; --r)
        for (int c = 1; c <= 4; ++c)
            if (mask[r - 1][c - 1] != 0)
                return WellCell{figureY_ + r - 1, figureX_ + c - 1};
    return std::nullopt;
}

std::optional<TGlass::WellCell> TGlass::FillerTarget() const
{
    // The shot passes through blocks: the lowest empty cell below the filler
    // is filled, whatever covers it. It never reaches outside the well.
    const std::optional<WellCell> from = LowestFigureBlock();
    if (!from || from->col < 1 || from->col > ColCount())
        return std::nullopt;
    for (int row = RowCount(); row >= std::max(from->row + 1, 1); --row)
        if (grid_.Cell(row, from->col) == WellGrid::Empty)
            return WellCell{row, from->col};
    return std::nullopt;
}

std::optional<TGlass::WellCell> TGlass::EraserTarget() const
{
    const std::optional<WellCell> from = LowestFigureBlock();
    if (!from || from->col < 1 || from->col > ColCount())
        return std::nullopt;
    // Searches downward, so the nearest block below is taken; from row -2 the search begins at row
    // 1.
    for (int row = std::max(from->row + 1, 1); row <= RowCount(); ++row)
        if (grid_.Cell(row, from->col) != WellGrid::Empty)
            return WellCell{row, from->col};
    return std::nullopt;
}

std::vector<TGlass::WellCell> TGlass::LandingCells() const
{
    if (!playing_ || !figure_)
        return {};
    if (currentSpecial_ && (figure_->CellCount() == 1 || figure_->CellCount() == 2)) {
        const std::optional<WellCell> target = figure_->CellCount() == 1 ? FillerTarget() : EraserTarget();
        return target ? std::vector{*target} : std::vector<WellCell>{};
    }
    // As far as the drop itself falls, bounded by the well's height.
    const Shape& mask = figure_->Mask();
    int y = figureY_;
    for (int fallen = 0; fallen < RowCount() && grid_.Fits(figureX_, y + 1, mask); ++fallen)
        ++y;
    std::vector<WellCell> cells;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (mask[r - 1][c - 1] != 0)
                cells.push_back({y + r - 1, figureX_ + c - 1});
    return cells;
}

}  // namespace brikkon
