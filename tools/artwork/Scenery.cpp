/*
 * Shared scenery for the skins, in design units of 634 by 436 with y running downwards. A skin
 * lays down the sky, then glows and land from far to near, and the glass panes last, so that they
 * cover the scene behind the well and panels. The panes and the furniture test use the same three
 * rectangles.
 */
#include "tools/artwork/Scenery.h"

#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace brikkon {

void fillSky(QPainter& p, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient sky(0, 0, 0, kDesignHeight);
    for (const auto& [at, colour] : stops)
        sky.setColorAt(at, colour);
    p.fillRect(QRectF(0, 0, kDesignWidth, kDesignHeight), sky);
}

void glow(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    g.setColorAt(1, withAlpha(colour, 0));
    p.fillRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), g);
}

// The first x is -2, so the path starts with a move. A frequency counts radians across the whole
// width: 5 gives about 0.8 of a wave. The step must be positive, or the loop never ends.
QPainterPath ridgeLand(double baseline, std::initializer_list<Wave> waves, double step)
{
    QPainterPath land;
    for (double x = -2; x <= kDesignWidth + 2; x += step) {
        double y = baseline;
        for (const Wave& w : waves)
            y -= w.amplitude * std::sin(x / kDesignWidth * w.frequency + w.phase);
        x < 0 ? land.moveTo(x, y) : land.lineTo(x, y);
    }
    land.lineTo(kDesignWidth + 2, kDesignHeight + 2);
    land.lineTo(-2, kDesignHeight + 2);
    land.closeSubpath();
    return land;
}

void glassPanels(QPainter& p, const GlassStyle& style)
{
    for (const QRectF& area : {kWellArea, kScoreArea, kNextArea})
        PaintGlassPane(p, area.adjusted(-4, -4, 4, 4), style, 6);
}

bool nearFurniture(QPointF point, double margin)
{
    for (const QRectF& r : {kWellArea, kScoreArea, kNextArea})
        if (r.adjusted(-margin, -margin, margin, margin).contains(point))
            return true;
    return false;
}

} // namespace brikkon
