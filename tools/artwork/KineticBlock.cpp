// Kinetics: a glossy ball flying out of its own swoosh.
#include "tools/artwork/BlockStyles.h"
#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace brikkon {

// Paints back to front on a 16 by 16 grid, so the ball must come after the swoosh to hide its tip.
// No pen is set here: the paths and ellipses are outlined by whatever pen the painter arrives
// with.
void paintKineticsStyle(const BlockCanvas& canvas)
{
    QPainter& p = canvas.painter;
    const QColor& hue = canvas.hue;

    // The ground: a dark bevelled tile.
    QLinearGradient ground(0, 0, 16, 16);
    ground.setColorAt(0, shade(hue, -0.2));
    ground.setColorAt(1, shade(hue, -0.6));
    p.fillRect(QRectF(0, 0, 16, 16), ground);
    // The four edge strips meet at the corners without overlapping: the top strip owns both upper
    // corners, the left one the lower left, the bottom one the lower right.
    p.fillRect(QRectF(0, 0, 16, 1), shade(hue, 0.1));
    p.fillRect(QRectF(0, 1, 1, 15), shade(hue, -0.1));
    p.fillRect(QRectF(1, 15, 15, 1), shade(hue, -0.82));
    p.fillRect(QRectF(15, 1, 1, 14), shade(hue, -0.78));

    // The swoosh: a crescent sweeping up from the lower left, fading out
    // behind the ball.
    const QPointF ball(10, 6);
    QPainterPath swoosh(QPointF(1.5, 14.5));
    swoosh.cubicTo(3, 9, 6, 6.5, ball.x(), ball.y() - 4);
    swoosh.cubicTo(8, 8.5, 5, 11, 1.5, 14.5);
    QLinearGradient trail(1.5, 14.5, ball.x(), ball.y());
    trail.setColorAt(0, withAlpha(shade(hue, 0.5), 0.35));
    trail.setColorAt(1, withAlpha(shade(hue, 0.6), 0.95));
    p.setBrush(trail);
    p.drawPath(swoosh);
    QPainterPath inner(QPointF(3.5, 14.5));
    inner.cubicTo(5, 11.5, 7.5, 10, ball.x() + 1, ball.y() + 1);
    inner.cubicTo(8, 11.5, 6.5, 13, 3.5, 14.5);
    // Setting position 1 again replaces that stop and keeps the faint tail colour. The painter
    // holds its own copy of the gradient, so the brush has to be set anew.
    trail.setColorAt(1, withAlpha(hue, 0.9));
    p.setBrush(trail);
    p.drawPath(inner);

    const double radius = 4.5;
    QRadialGradient sphere(ball, radius, ball + QPointF(-1.5, -1.6));
    sphere.setColorAt(0, shade(hue, 0.85));
    sphere.setColorAt(0.5, shade(hue, 0.1));
    sphere.setColorAt(1, shade(hue, -0.45));
    p.setBrush(sphere);
    p.drawEllipse(ball, radius, radius);
    p.setBrush(withAlpha(Qt::white, 0.9));
    p.drawEllipse(ball + QPointF(-1.6, -1.8), 1.2, 0.9);
}

} // namespace brikkon
