/*
 * Turns positions from the design into pixels of the real client area. ForClient makes the scale,
 * the well and frame functions apply it, and labels, banners and the preview figure are then
 * placed relative to those rectangles. Nothing is remembered between calls, so after a resize
 * everything has to be computed again, starting with the scale.
 */
#include "shell/FieldLayout.h"

#include <algorithm>

namespace brikkon {

DesignScale DesignScale::ForClient(int clientWidth, int clientHeight)
{
    DesignScale scale;
    scale.sx_ = static_cast<float>(clientWidth) / DesignWidth;
    scale.sy_ = static_cast<float>(clientHeight) / DesignHeight;
    return scale;
}

Rect WellRect(const DesignScale& scale, int windowSize)
{
    // The two larger window sizes use a slightly lower design height.
    const float designHeight = windowSize >= 2 ? 384.0f : 386.0f;
    return {scale.X(253), scale.Y(25), scale.X(162), scale.Y(designHeight)};
}

PixelPoint SmileIPosition(const Rect& well) { return {well.Left + well.Width + 1, well.Top}; }

int PauseBannerTop(int wellHeight) { return wellHeight / 2 - 40; }
int LevelBannerTop(int wellHeight) { return wellHeight / 2 - 65; }

Rect ReplayBannerRect(const Rect& well, int clientWidth, int clientHeight)
{
    const int centre = well.Left + well.Width / 2;
    // The nearer edge limits both sides, which keeps the banner centred. At design width the
    // centre is 334, so half is min(334, 300) and the banner runs from 34 to 634.
    const int half = std::min(centre, clientWidth - centre);
    const int top = well.Top + well.Height;
    return {centre - half, top, 2 * half, clientHeight - top};
}

Rect ScorePanelFrame(const DesignScale& scale)
{
    return {scale.X(91), scale.Y(30), scale.X(119), scale.Y(154)};
}

Rect ScoreLabelRect(const DesignScale& scale, const Rect& frame, int index)
{
    // The index is not checked here.
    static constexpr float kDesignTops[6] = {2, 25, 50, 75, 100, 125};
    return {frame.Left + 1, frame.Top + scale.Y(kDesignTops[index]), frame.Width - 2, 0};
}

Rect NextFrame(const DesignScale& scale)
{
    return {scale.X(475), scale.Y(30), scale.X(68), scale.Y(135)};
}

Rect NextLabelRect(const Rect& frame, int labelHeight)
{
    return {frame.Left + 2, frame.Top + 2, frame.Width - 4, labelHeight};
}

PreviewPlacement PreviewOrigin(const DesignScale& scale, const Rect& frame, int nextLabelHeight,
                               const Shape& shape)
{
    // The lowered box takes two pixels on every side, the caption the top
    // of what is left; four blocks must fit the rest at every window size.
    const Rect inner{frame.Left + 2, frame.Top + 2 + nextLabelHeight, frame.Width - 4,
                     frame.Height - 4 - nextLabelHeight};
    const int w = std::min(scale.X(16), inner.Width / 4);
    const int h = std::min(scale.Y(16), inner.Height / 4);
    int firstCol = 0, cols = 0, firstRow = 0, rows = 0;
    for (int i = 1; i <= 4; ++i) {
        bool rowUsed = false, colUsed = false;
        for (int j = 1; j <= 4; ++j) {
            // One pass scans both ways: i is the row in this test and the column in the next.
            rowUsed = rowUsed || shape[i - 1][j - 1] != 0;
            colUsed = colUsed || shape[j - 1][i - 1] != 0;
        }
        if (rowUsed) {
            firstRow = firstRow == 0 ? i : firstRow;
            ++rows;
        }
        if (colUsed) {
            firstCol = firstCol == 0 ? i : firstCol;
            ++cols;
        }
    }
    // The result is the origin of the whole four-by-four box, so empty leading columns are taken
    // off again. With 16-pixel blocks, an inner width of 64 and three columns from column 2, the
    // offset is 8 - 16 = -8, which puts column 2 at 8.
    const int left = inner.Left + (inner.Width - w * cols) / 2 - (firstCol - 1) * w;
    const int top = inner.Top + (inner.Height - h * rows) / 2 - (firstRow - 1) * h;
    return {left, top, w, h};
}

}  // namespace brikkon
