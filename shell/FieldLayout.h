#pragma once

#include "core/Shape.h"
#include "shell/Rounding.h"

#include <QRect>

namespace brikkon {

// Positions on the main window are designed for a 634 x 436 client area and
// scaled to the real one.

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline QRect ToQRect(const Rect& r)
{
    return {r.Left, r.Top, r.Width, r.Height};
}

struct PixelPoint {
    int Left = 0;
    int Top = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

class DesignScale {
public:
    static constexpr int DesignWidth = 634;
    static constexpr int DesignHeight = 436;

    // sx, sy computed in single precision from the client size.
    static DesignScale ForClient(int clientWidth, int clientHeight);

    float Sx() const { return sx_; }
    float Sy() const { return sy_; }
    int X(float v) const { return RoundHalfEven(sx_ * v); }  // R(sx * v)
    int Y(float v) const { return RoundHalfEven(sy_ * v); }  // R(sy * v)

private:
    float sx_ = 1.0f;
    float sy_ = 1.0f;
};

// The well on the main window. windowSize is the WindowSize setting 0..3
// (the larger two sizes use a slightly lower design height).
Rect WellRect(const DesignScale& scale, int windowSize);
// The 32 x 32 special-figure indicator, just right of the well's top.
PixelPoint SmileIPosition(const Rect& well);
// The banners inside the well (top relative to the well).
int PauseBannerTop(int wellHeight);      // lblPause and lblGameOver
int LevelBannerTop(int wellHeight);      // lblNextLevel
// The banner of a replay being watched, on the client area: below the
// well's bottom edge, where it covers no block, centred under the well and
// as wide as the client area allows around that centre.
Rect ReplayBannerRect(const Rect& well, int clientWidth, int clientHeight);

// The score panel frame and its six labels in the order ScoresLbl, Label2,
// LevelLbl, Label4, LinesBlocksLbl, Label6; index 0..5 (precondition). A label's height
// is the label's own (font) business and is returned as 0.
Rect ScorePanelFrame(const DesignScale& scale);
Rect ScoreLabelRect(const DesignScale& scale, const Rect& frame, int index);

// The next-figure frame and its caption label of the given height, as wide
// as the inside of the frame's two-pixel box: the caption never reaches
// beyond the box it names.
Rect NextFrame(const DesignScale& scale);
Rect NextLabelRect(const Rect& frame, int labelHeight);

// The grid of cells inside a well of Width x Height pixels: centred
// horizontally, standing on the bottom edge. Rows and columns from 1;
// positions outside the well (FigureX below 1, say) extend the same grid.
struct WellGeometry {
    int Width = 0;
    int Height = 0;
    int Rows = 1;
    int Cols = 1;

    int CellWidth() const { return Width / Cols; }
    int CellHeight() const { return Height / Rows; }
    int CellLeft(int col) const { return (Width % Cols) / 2 + (col - 1) * CellWidth(); }
    int CellTop(int row) const { return Height % Rows + (row - 1) * CellHeight(); }
    Rect CellRect(int col, int row) const { return {CellLeft(col), CellTop(row), CellWidth(), CellHeight()}; }
};

// Where the preview figure of `shape` is built and its block size, so that
// the occupied part of the shape is centred inside the frame's two-pixel box
// below its caption. Blocks are R(16 x scale), smaller only where four of
// them would not fit inside the box.
// Precondition: the shape holds at least one block.
struct PreviewPlacement {
    int PixelLeft = 0;
    int PixelTop = 0;
    int CellWidth = 0;
    int CellHeight = 0;
    // Slot (col, row) of the four-by-four box, counted from 1.
    Rect CellRect(int col, int row) const
    {
        return {PixelLeft + (col - 1) * CellWidth, PixelTop + (row - 1) * CellHeight, CellWidth, CellHeight};
    }
    friend bool operator==(const PreviewPlacement&, const PreviewPlacement&) = default;
};
PreviewPlacement PreviewOrigin(const DesignScale& scale, const Rect& frame, int nextLabelHeight,
                               const Shape& shape);

}  // namespace brikkon
