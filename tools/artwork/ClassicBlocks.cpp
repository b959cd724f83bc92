// The two plain styles: bevelled glossy blocks and flat tiles.
#include "tools/artwork/BlockStyles.h"
#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace brikkon {

void paintBlocksStyle(const BlockCanvas& canvas)
{
    QPainter& p = canvas.painter;
    const QColor& hue = canvas.hue;
    // Light from the top left: the four bevels get four tones.
    p.setBrush(shade(hue, 0.55));
    p.drawPolygon(QPolygonF({{0, 0}, {16, 0}, {14, 2}, {2, 2}}));
    p.setBrush(shade(hue, 0.3));
    p.drawPolygon(QPolygonF({{0, 0}, {2, 2}, {2, 14}, {0, 16}}));
    p.setBrush(shade(hue, -0.45));
    p.drawPolygon(QPolygonF({{0, 16}, {2, 14}, {14, 14}, {16, 16}}));
    p.setBrush(shade(hue, -0.25));
    p.drawPolygon(QPolygonF({{16, 0}, {16, 16}, {14, 14}, {14, 2}}));

    QLinearGradient face(0, 2, 0, 14);
    face.setColorAt(0, shade(hue, 0.18));
    face.setColorAt(1, shade(hue, -0.12));
    p.setBrush(face);
    p.drawRect(QRectF(2, 2, 12, 12));

    // The gloss: a soft reflection over the upper half of the face.
    QLinearGradient gloss(0, 2, 0, 8);
    gloss.setColorAt(0, withAlpha(Qt::white, 0.55));
    gloss.setColorAt(1, withAlpha(Qt::white, 0.08));
    p.setBrush(gloss);
    p.drawRect(QRectF(2, 2, 12, 6));
}

void paintPlanesStyle(const BlockCanvas& canvas)
{
    QPainter& p = canvas.painter;
    const QColor& hue = canvas.hue;
    // A crisp one-unit outline around a flat face; a hairline of light on the
    // upper-left inner edge keeps neighbouring tiles from merging.
    p.fillRect(QRectF(0, 0, 16, 16), shade(hue, -0.55));
    p.fillRect(QRectF(1, 1, 14, 14), hue);
    p.fillRect(QRectF(1, 1, 14, 1), shade(hue, 0.3));
    p.fillRect(QRectF(1, 2, 1, 13), shade(hue, 0.15));
    p.fillRect(QRectF(2, 14, 13, 1), shade(hue, -0.15));
    p.fillRect(QRectF(14, 2, 1, 12), shade(hue, -0.08));
}

} // namespace brikkon
