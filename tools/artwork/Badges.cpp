/*
 * Draws the two small pictures with vector shapes on transparent images. The smile has fixed
 * coordinates for its 32 pixels and is layered from the face up to the gloss. The icon works out
 * its tile from the requested size in fractions, but its blocks in whole pixels, and takes those
 * from renderBlock.
 */
#include "tools/artwork/Badges.h"

#include "tools/artwork/BlockArt.h"
#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace brikkon {

QImage renderSmile()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(16, 16);
    // The focal point sits up and left of the centre, so the light seems to come from there.
    QRadialGradient face(centre, 15, QPointF(12, 10));
    face.setColorAt(0, QColor(0xFF, 0xF6, 0x9A));
    face.setColorAt(0.55, QColor(0xFF, 0xD0, 0x1C));
    face.setColorAt(1, QColor(0xF0, 0x92, 0x00));
    p.setPen(QPen(QColor(0x8C, 0x48, 0x00), 1.4));
    p.setBrush(face);
    // Radius 14.3 plus half the 1.4 pen is 15, which leaves one clear pixel around the face for
    // soft edges.
    p.drawEllipse(centre, 14.3, 14.3);

    // Rosy cheeks, then eyes and a wide smile in dark brown.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(QColor(0xFF, 0x70, 0x40), 0.35));
    p.drawEllipse(QPointF(8.5, 18.5), 2.6, 1.8);
    p.drawEllipse(QPointF(23.5, 18.5), 2.6, 1.8);
    const QColor ink(0x4A, 0x22, 0x00);
    p.setBrush(ink);
    p.drawEllipse(QPointF(11.5, 12.5), 2, 2.8);
    p.drawEllipse(QPointF(20.5, 12.5), 2, 2.8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(11, 11.4), 0.8, 0.8);
    p.drawEllipse(QPointF(20, 11.4), 0.8, 0.8);
    QPainterPath smile(QPointF(8.5, 18));
    // Both control points lie at 24.5, but the curve itself reaches down only to 0.25 * 18 + 0.75
    // * 24.5, about 22.9.
    smile.cubicTo(11, 24.5, 21, 24.5, 23.5, 18);
    // Without this the open curve would be filled as if closed, giving a solid mouth.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smile);

    // A gloss across the brow.
    QLinearGradient gloss(0, 3, 0, 10);
    gloss.setColorAt(0, withAlpha(Qt::white, 0.7));
    gloss.setColorAt(1, withAlpha(Qt::white, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(8, 3, 16, 7));
    p.end();
    return image;
}

QImage renderIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const double u = size / 32.0;
    QLinearGradient tile(0, 0, 0, size);
    tile.setColorAt(0, QColor(0x1C, 0x2C, 0x66));
    tile.setColorAt(1, QColor(0x06, 0x0A, 0x22));
    p.setPen(QPen(QColor(0x6C, 0x8C, 0xE0), std::max(1.0, u * 0.6)));
    p.setBrush(tile);
    // Half the pen width, so the outline stays wholly inside the image: at 64 pixels the pen is
    // 1.2 and the inset 0.6.
    const double inset = std::max(0.5, u * 0.3);
    p.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), 5 * u, 5 * u);

    // A 4 x 4 grid of blocks: a T about to drop into the one gap of a row,
    // which it will complete.
    const int cell = size * 6 / 32;
    // Integer division keeps the blocks on whole pixels. At 48 the cell is 9, the origin 6 and the
    // lift 1; below 6 pixels the cell would be 0.
    const int origin = (size - 4 * cell) / 2;
    const int lift = std::max(1, size / 32);
    struct Block {
        int col, row, picture;
    };
    const Block falling[] = {{0, 0, 6}, {1, 0, 6}, {2, 0, 6}, {1, 1, 6}};
    // The gap is column 1 of row 2, right under the stem of the T, so one step down fills it.
    const Block stack[] = {{0, 2, 4}, {2, 2, 3}, {3, 2, 3}, {0, 3, 1}, {1, 3, 1}, {2, 3, 2}, {3, 3, 5}};
    for (const Block& b : stack)
        p.drawImage(origin + b.col * cell, origin + b.row * cell, renderBlock(0, b.picture, cell));
    for (const Block& b : falling)
        p.drawImage(origin + b.col * cell, origin + b.row * cell - lift, renderBlock(0, b.picture, cell));
    p.end();
    return image;
}

} // namespace brikkon
