#include "shell/FieldLayout.h"
#include "core/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace brikkon;

TEST(FieldLayout, DesignSizeGivesTheDesignedWellAndPanels)
{
    const DesignScale scale = DesignScale::ForClient(634, 436);
    const Rect well = WellRect(scale, 0);
    EXPECT_EQ(well, (Rect{253, 25, 162, 386}));
    EXPECT_EQ(WellRect(scale, 2).Height, 384);
    EXPECT_EQ(SmileIPosition(well), (PixelPoint{416, 25}));
    EXPECT_EQ(PauseBannerTop(386), 153);
    EXPECT_EQ(LevelBannerTop(386), 128);

    const Rect panel = ScorePanelFrame(scale);
    EXPECT_EQ(panel, (Rect{91, 30, 119, 154}));
    EXPECT_EQ(ScoreLabelRect(scale, panel, 0), (Rect{92, 32, 117, 0}));
    EXPECT_EQ(ScoreLabelRect(scale, panel, 5).Top, 155);

    const Rect next = NextFrame(scale);
    EXPECT_EQ(next, (Rect{475, 30, 68, 135}));
    EXPECT_EQ(NextLabelRect(next, 20), (Rect{477, 32, 64, 20}));
}

TEST(FieldLayout, LargerWindowsScaleInSinglePrecision)
{
    // 800 x 600: sx = 1.2618296, sy = 1.3761468.
    const DesignScale scale = DesignScale::ForClient(800, 600);
    EXPECT_EQ(WellRect(scale, 1), (Rect{319, 34, 204, 531}));
    // 960 x 720 uses the lower design height: 384 x 1.6513761 = 634.1.
    EXPECT_EQ(WellRect(DesignScale::ForClient(960, 720), 2).Height, 634);
}

TEST(FieldLayout, GridOfTenByTwentyFourIsCentredAndStandsOnTheBottom)
{
    const WellGeometry g{162, 386, 24, 10};
    EXPECT_EQ(g.CellWidth(), 16);
    EXPECT_EQ(g.CellHeight(), 16);
    EXPECT_EQ(g.CellLeft(1), 1);                              // 1 px free on the left
    EXPECT_EQ(162 - (g.CellLeft(10) + g.CellWidth()), 1);     // and on the right
    EXPECT_EQ(g.CellTop(1), 2);                               // 2 px free at the top
    EXPECT_EQ(g.CellTop(24) + g.CellHeight(), 386);           // the bottom edge
}

TEST(FieldLayout, ThirteenColumnsGiveTwelvePixelBlocksFromThreePixels)
{
    const WellGeometry g{162, 386, 24, 13};
    EXPECT_EQ(g.CellWidth(), 12);
    EXPECT_EQ(g.CellLeft(1), 3);
    EXPECT_EQ(g.CellLeft(0), -9);  // a figure column left of the well extends the grid
}

TEST(FieldLayout, PreviewCentresTheOccupiedPartOfTheShape)
{
    const DesignScale scale = DesignScale::ForClient(634, 436);
    const Rect frame = NextFrame(scale);
    const int labelHeight = 16;
    // The vertical line stands in column 3 only, rows 1 to 4; inside the box
    // (477..540 x 48..162) it has 24 pixels on either side.
    const PreviewPlacement line = PreviewOrigin(scale, frame, labelHeight, TetrisShapes()[24]);
    EXPECT_EQ(line, (PreviewPlacement{469, 73, 16, 16}));

    // The same column placed in column 1 of the matrix lands on the same pixels.
    const Shape leftLine = ParseShape("X.../X.../X.../X...");
    const PreviewPlacement moved = PreviewOrigin(scale, frame, labelHeight, leftLine);
    EXPECT_EQ(moved.PixelLeft, line.PixelLeft + 2 * 16);
    EXPECT_EQ(moved.PixelTop, line.PixelTop);
}

// Client sizes of window sizes 0 to 2 and of size 3 on screens from small
// to large; at 770 x 530 four blocks of R(16 x sx) would not fit the box.
TEST(FieldLayout, EveryFigureStaysInsideTheNextBoxAtEverySize)
{
    const std::pair<int, int> clients[] = {{634, 436}, {794, 556}, {954, 676}, {770, 530}, {1274, 940}, {1914, 1012}};
    for (const auto& [width, height] : clients) {
        const DesignScale scale = DesignScale::ForClient(width, height);
        const Rect frame = NextFrame(scale);
        const int labelHeight = scale.Y(19);
        const Rect inner{frame.Left + 2, frame.Top + 2 + labelHeight, frame.Width - 4, frame.Height - 4 - labelHeight};
        for (int figure = 0; figure < 28; ++figure) {
            const Shape& shape = TetrisShapes()[figure];
            const PreviewPlacement at = PreviewOrigin(scale, frame, labelHeight, shape);
            int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    if (shape[r][c] != 0) {
                        left = std::min(left, at.PixelLeft + c * at.CellWidth);
                        right = std::max(right, at.PixelLeft + (c + 1) * at.CellWidth);
                        top = std::min(top, at.PixelTop + r * at.CellHeight);
                        bottom = std::max(bottom, at.PixelTop + (r + 1) * at.CellHeight);
                    }
            SCOPED_TRACE(testing::Message() << width << "x" << height << " figure " << figure);
            const int leftGap = left - inner.Left, rightGap = inner.Left + inner.Width - right;
            const int topGap = top - inner.Top, bottomGap = inner.Top + inner.Height - bottom;
            EXPECT_GE(std::min(leftGap, rightGap), 0);
            EXPECT_GE(std::min(topGap, bottomGap), 0);
            EXPECT_LE(std::abs(leftGap - rightGap), 1);
            EXPECT_LE(std::abs(topGap - bottomGap), 1);
        }
    }
}
