// Wild: each picture wears its own bold pattern (tiger stripes, leopard
// spots, zigzags, candy stripes, op-art rings, harlequin diamonds), so the
// pictures differ by pattern as well as by colour.
#include "tools/artwork/BlockStyles.h"
#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace brikkon {

namespace {

// A stripe that is widest in its middle and runs out to points at a and b,
// bent sideways by `bend`.
QPainterPath taperedStripe(QPointF a, QPointF b, double width, double bend)
{
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    const QPointF normal(-along.y() / length, along.x() / length);
    const QPointF middle = (a + b) / 2 + normal * bend;
    QPainterPath path(a);
    path.quadTo(middle + normal * width, b);
    path.quadTo(middle - normal * width, a);
    return path;
}

void paintTiger(QPainter& p, const QColor& hue)
{
    QLinearGradient fur(0, 0, 16, 16);
    fur.setColorAt(0, shade(hue, 0.35));
    fur.setColorAt(1, shade(hue, -0.1));
    p.fillRect(QRectF(0, 0, 16, 16), fur);
    p.setBrush(QColor(0x1A, 0x0C, 0x0A));
    p.drawPath(taperedStripe({-1, 4.5}, {8, -1}, 2.2, 1));
    p.drawPath(taperedStripe({-1, 11}, {14.5, -1}, 2.6, 1.6));
    p.drawPath(taperedStripe({4, 17.5}, {17.5, 4}, 2.6, 1.6));
    p.drawPath(taperedStripe({11, 17}, {17, 11}, 1.8, 0.8));
}

void paintLeopard(QPainter& p, const QColor& hue)
{
    p.fillRect(QRectF(0, 0, 16, 16), shade(hue, 0.1));
    // Rosettes: a ring of dark blotches round a deeper-coloured heart.
    const QPointF rosettes[] = {{4, 4.5}, {11.5, 6}, {5.5, 12}, {13.5, 14}, {0, 9}};
    for (const QPointF& c : rosettes) {
        p.setBrush(shade(hue, -0.3));
        p.drawEllipse(c, 1.7, 1.5);
        p.setBrush(QColor(0x2A, 0x17, 0x08));
        for (int k = 0; k < 4; ++k) {
            const double a = k * 1.57 + c.x() * 0.7;
            p.drawEllipse(c + QPointF(2.1 * std::cos(a), 2.1 * std::sin(a)), 1.05, 0.9);
        }
    }
}

void paintZigzag(QPainter& p, const QColor& hue)
{
    p.fillRect(QRectF(0, 0, 16, 16), shade(hue, -0.35));
    p.setBrush(shade(hue, 0.2));
    for (double top = -2; top < 16; top += 6) {
        QPolygonF band;
        for (int k = 0; k <= 4; ++k)
            band << QPointF(k * 4.0, top + (k % 2 ? 0 : 2.5));
        for (int k = 4; k >= 0; --k)
            band << QPointF(k * 4.0, top + 3 + (k % 2 ? 0 : 2.5));
        p.drawPolygon(band);
    }
}

void paintCandy(QPainter& p, const QColor& hue)
{
    p.fillRect(QRectF(0, 0, 16, 16), shade(hue, 0.55));
    p.setBrush(hue);
    for (double x = -16; x < 16; x += 6)
        p.drawPolygon(QPolygonF({{x, 16}, {x + 3, 16}, {x + 19, 0}, {x + 16, 0}}));
}

void paintRings(QPainter& p, const QColor& hue)
{
    // Op-art rings spreading from the lower-left corner.
    const QPointF origin(1, 15);
    for (int ring = 9; ring >= 0; --ring) {
        p.setBrush(ring % 2 ? shade(hue, 0.45) : shade(hue, -0.3));
        const double r = ring * 2.6 + 1.6;
        p.drawEllipse(origin, r, r);
    }
}

void paintHarlequin(QPainter& p, const QColor& hue)
{
    // A chequerboard turned on its corner: light diamonds on a dark ground,
    // a full one in the middle.
    p.fillRect(QRectF(0, 0, 16, 16), shade(hue, -0.4));
    p.setBrush(shade(hue, 0.2));
    for (int y = 0; y <= 16; y += 8)
        for (int x = 0; x <= 16; x += 8)
            p.drawPolygon(QPolygonF({{x + 0.0, y - 4.0}, {x + 4.0, y + 0.0}, {x + 0.0, y + 4.0}, {x - 4.0, y + 0.0}}));
    p.setBrush(shade(hue, 0.85));
    p.drawEllipse(QPointF(8, 8), 1.3, 1.3);
}

} // namespace

void paintWildStyle(const BlockCanvas& canvas)
{
    QPainter& p = canvas.painter;
    const QColor& hue = canvas.hue;
    p.save();
    p.setClipRect(QRectF(1, 1, 14, 14));
    switch (canvas.picture) {
    case 1: paintTiger(p, hue); break;
    case 2: paintLeopard(p, hue); break;
    case 3: paintZigzag(p, hue); break;
    case 4: paintCandy(p, hue); break;
    case 5: paintRings(p, hue); break;
    default: paintHarlequin(p, hue); break;
    }
    p.restore();
    // The frame: dark outline, a lit upper-left inner edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(shade(hue, -0.65), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(withAlpha(Qt::white, 0.35), 1));
    p.drawLine(QPointF(1, 1.5), QPointF(15, 1.5));
    p.drawLine(QPointF(1.5, 2), QPointF(1.5, 15));
    p.setPen(Qt::NoPen);
}

} // namespace brikkon
