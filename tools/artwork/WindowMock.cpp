/*
 * Composes a still picture of the game from a background and finished block images. Design
 * coordinates are scaled and rounded to whole pixels first, and the well's cells are then derived
 * from the rounded well, so that blocks stay equal in size and meet without gaps. The background
 * goes down first, then blocks, texts and the smile.
 */
#include "tools/artwork/WindowMock.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <cmath>

namespace brikkon {

namespace {

// The bottom rows of the mock well, top row first; digits are pictures.
constexpr std::array<const char*, 9> kStack = {
    "..........", ".....1....", "....11....", "3...2....5", "33.4222..5",
    "63.4442665", "6615534466", "2215.33416", "4231153.66",
};

} // namespace

QImage renderWindowMock(const QImage& background, double scale, const std::vector<QImage>& smallBlocks,
                        const std::vector<QImage>& blocks, const QImage& smile)
{
    const auto r = [scale](double v) { return static_cast<int>(std::nearbyint(v * scale)); };
    QImage window(r(634), r(436), QImage::Format_RGB32);
    QPainter p(&window);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(window.rect(), background);

    const int wellLeft = r(253), wellTop = r(25), wellWidth = r(162), wellHeight = r(386);
    const int cellW = wellWidth / 10, cellH = wellHeight / 24;
    // Spare width is split between the sides, while spare height all goes on top, so the lowest
    // row rests on the well's bottom. At scale 1 the cells are 16 by 16 and the grid starts at
    // (254, 27), ending at 27 + 384 = 411 = 25 + 386.
    const int gridLeft = wellLeft + (wellWidth % 10) / 2, gridTop = wellTop + wellHeight % 24;
    const auto picture = [&](char c) -> const QImage& {
        // Only '1' to '6' are valid here; the stack loop filters out '.' before calling.
        const size_t index = static_cast<size_t>(c - '1');
        return cellW == 16 && cellH == 16 ? smallBlocks[index] : blocks[index];
    };
    const auto block = [&](int col, int row, char c) {
        p.drawImage(QRect(gridLeft + col * cellW, gridTop + row * cellH, cellW, cellH), picture(c));
    };
    for (size_t k = 0; k < kStack.size(); ++k)
        for (int col = 0; col < 10; ++col)
            if (kStack[k][col] != '.')
                block(col, static_cast<int>(24 - kStack.size() + k), kStack[k][col]);
    // A falling S and the next figure, an L.
    for (const auto& [col, row] : {std::pair{4, 5}, {5, 5}, {3, 6}, {4, 6}})
        block(col, row, '4');
    // The two columns meet at x = 509, the middle of the next-figure panel.
    const int previewW = r(16), previewH = r(16);
    for (const auto& [col, row] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 2}})
        p.drawImage(QRect(r(509) - previewW + col * previewW, r(70) + row * previewH, previewW, previewH),
                    blocks[2]);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(r(16));
    p.setFont(font);
    const QColor caption(Qt::yellow), value(Qt::red);
    const QString texts[] = {"Score", "12840", "Level", "4", "Lines", "17"};
    for (int k = 0; k < 6; ++k) {
        p.setPen(k % 2 ? value : caption);
        p.drawText(QRect(r(92), r(32 + 25 * k), r(117), r(22)), Qt::AlignCenter, texts[k]);
    }
    p.setPen(caption);
    p.drawText(QRect(r(445), r(32), r(128), r(22)), Qt::AlignCenter, QStringLiteral("Next"));
    p.drawImage(QRect(wellLeft + wellWidth + 1, wellTop, r(32), r(32)), smile);
    p.end();
    return window;
}

} // namespace brikkon
