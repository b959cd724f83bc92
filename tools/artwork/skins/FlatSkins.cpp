// Two skins in flat colours, which suit the 256-colour formats: a desert
// poster and an abstract prism of facets.
#include "tools/artwork/Palette.h"
#include "tools/artwork/Scenery.h"
#include "tools/artwork/skins/Skins.h"

#include <QPainterPath>

#include <cmath>
#include <vector>

namespace brikkon {

namespace {

// The sky in even bands, as a screen print would have it.
void bandedSky(QPainter& p, const QColor& top, const QColor& bottom, int bands, double height)
{
    // Needs at least two bands, since the step divides by bands - 1. The first band is then
    // exactly top and the last exactly bottom; with 12 bands, k = 3 gives t = 3/11, a little over
    // a quarter of the way.
    for (int k = 0; k < bands; ++k) {
        const double t = k / double(bands - 1);
        const QColor c = QColor::fromRgbF(static_cast<float>(top.redF() + (bottom.redF() - top.redF()) * t),
                                          static_cast<float>(top.greenF() + (bottom.greenF() - top.greenF()) * t),
                                          static_cast<float>(top.blueF() + (bottom.blueF() - top.blueF()) * t));
        // Each band is one unit taller than its share and the next one paints over the extra
        // strip, so rounding leaves no seam between them.
        p.fillRect(QRectF(0, height * k / bands, kDesignWidth, height / bands + 1), c);
    }
}

// Trunk and arms are thick strokes whose measures all derive from height: at 58 the stroke is
// about 7.5 wide and the left arm leaves the trunk 26 up and reaches 14.5 out. The round cap
// carries the trunk half a stroke below foot.
void saguaro(QPainter& p, QPointF foot, double height, const QColor& colour)
{
    const double w = height * 0.13;
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(foot, foot - QPointF(0, height));
    QPainterPath arms;
    arms.moveTo(foot + QPointF(0, -height * 0.45));
    arms.lineTo(foot + QPointF(-height * 0.25, -height * 0.45));
    arms.lineTo(foot + QPointF(-height * 0.25, -height * 0.75));
    arms.moveTo(foot + QPointF(0, -height * 0.55));
    arms.lineTo(foot + QPointF(height * 0.22, -height * 0.55));
    arms.lineTo(foot + QPointF(height * 0.22, -height * 0.8));
    // Filling closes open paths, so a brush left over from the caller, such as the sun's, would
    // turn the bent arms into solid patches.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arms);
    p.setPen(Qt::NoPen);
}

} // namespace

void paintDesert(QPainter& p)
{
    p.fillRect(QRectF(0, 0, kDesignWidth, kDesignHeight), QColor(0xC0, 0x78, 0x4C));
    bandedSky(p, QColor(0x3E, 0x7C, 0xC0), QColor(0xF8, 0xD8, 0x9C), 12, 300);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF2, 0xC8));
    p.drawEllipse(QPointF(580, 215), 26, 26);
    // Mesas far away, then dunes whose lee sides lie in shadow.
    QPainterPath mesas;
    // Both outlines start and end at y = 300, the foot of the sky, so the edge that filling adds
    // to close them runs along the horizon.
    mesas.addPolygon(QPolygonF({QPointF(0, 300), QPointF(0, 262), QPointF(40, 262), QPointF(52, 246),
                                QPointF(120, 246), QPointF(134, 270), QPointF(170, 300)}));
    mesas.addPolygon(QPolygonF({QPointF(440, 300), QPointF(462, 268), QPointF(520, 268), QPointF(536, 282),
                                QPointF(600, 282), QPointF(612, 300)}));
    p.fillPath(mesas, QColor(0xC8, 0x7A, 0x5C));
    struct Dune {
        double baseline;
        QColor lit, shade;
        double phase;
    };
    // Ordered from far to near, because each dune is painted over the ones before it.
    const Dune dunes[] = {
        {318, QColor(0xF0, 0xB8, 0x78), QColor(0xD0, 0x8E, 0x5E), 0.3},
        {356, QColor(0xE8, 0xA4, 0x62), QColor(0xC0, 0x78, 0x4C), 2.1},
        {400, QColor(0xDC, 0x8E, 0x50), QColor(0xA8, 0x62, 0x3C), 4.0},
    };
    for (const Dune& d : dunes) {
        // The shaded shape goes first. The lit one follows 4 units lower with its first wave
        // shifted by 0.35, so shade stays visible only where the two outlines part.
        p.fillPath(ridgeLand(d.baseline, {{16, 6, d.phase}, {6, 15, d.phase * 2}}), d.shade);
        p.fillPath(ridgeLand(d.baseline + 4, {{16, 6, d.phase + 0.35}, {6, 15, d.phase * 2}}), d.lit);
    }
    saguaro(p, QPointF(60, 372), 58, QColor(0x4E, 0x6A, 0x3A));
    saguaro(p, QPointF(590, 400), 70, QColor(0x3E, 0x58, 0x30));
    saguaro(p, QPointF(460, 330), 26, QColor(0x8A, 0x7A, 0x4A));
    glassPanels(p, {withAlpha(QColor(0x30, 0x14, 0x0C), 0.62), withAlpha(QColor(0x28, 0x10, 0x08), 0.76),
                    withAlpha(QColor(0xFF, 0xF0, 0xD0), 0.5), 0.3});
}

// Facets of a jittered triangle grid, each coloured from a diagonal sweep
// of teal to violet to magenta with a little light and shade of its own.
void paintPrism(QPainter& p)
{
    Dice dice(31337);
    constexpr int cols = 14, rows = 10;
    std::vector<QPointF> points;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            // Border points keep their coordinate across the border and slide only along it, so
            // the grid still reaches the canvas edges; the corners do not move at all. With jitter
            // below half a cell, neighbours in a row keep their order: at 0.38 they stay at least
            // 0.24 of a cell apart.
            const bool edgeX = c == 0 || c == cols, edgeY = r == 0 || r == rows;
            const double jitter = 0.38;
            points.emplace_back((c + (edgeX ? 0 : dice.between(-jitter, jitter))) * kDesignWidth / cols,
                                (r + (edgeY ? 0 : dice.between(-jitter, jitter))) * kDesignHeight / rows);
        }
    // Points lie row by row with cols + 1 to a row, so at(2, 3) is entry 33.
    const auto at = [&](int r, int c) { return points[static_cast<size_t>(r * (cols + 1) + c)]; };
    const QColor sweep[] = {QColor(0x10, 0x5A, 0x78), QColor(0x3C, 0x2C, 0x8A), QColor(0x8A, 0x2A, 0x8C),
                            QColor(0x2C, 0x1A, 0x4A)};
    const auto colourAt = [&](QPointF c) {
        // The clamp stops short of 1 so that t stays below 3 and sweep[k + 1] exists. The middle
        // of the canvas gives 0.5 * 3 = 1.5, hence k = 1 and f = 0.5: halfway from the second
        // colour to the third.
        const double t = std::clamp((c.x() / kDesignWidth * 0.65 + c.y() / kDesignHeight * 0.35), 0.0, 0.999) * 3;
        const int k = static_cast<int>(t);
        const double f = t - k;
        const QColor a = sweep[k], b = sweep[k + 1];
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * f),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * f),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * f));
    };
    // Smoothed edges would let the background shine through along the sides that facets share.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QPointF a = at(r, c), b = at(r, c + 1), d = at(r + 1, c), e = at(r + 1, c + 1);
            for (const QPolygonF& facet : {QPolygonF({a, b, e}), QPolygonF({a, e, d})}) {
                const QPointF centre = (facet[0] + facet[1] + facet[2]) / 3;
                const QColor base = shade(colourAt(centre), dice.between(-0.18, 0.14));
                p.setBrush(base);
                // A thin outline in the facet's own colour covers hairline gaps to its neighbours.
                p.setPen(QPen(base, 0.6));
                p.drawPolygon(facet);
            }
        }
    // Smoothing was on when the scene began and the pen still holds the last facet's colour, so
    // both are reset before the glows and panels.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    glow(p, QPointF(90, 360), 150, withAlpha(QColor(0x40, 0xE0, 0xD0), 0.2));
    glow(p, QPointF(600, 60), 140, withAlpha(QColor(0xFF, 0x60, 0xC0), 0.18));
    glassPanels(p, {withAlpha(QColor(0x08, 0x04, 0x18), 0.6), withAlpha(QColor(0x06, 0x02, 0x14), 0.76),
                    withAlpha(QColor(0xE0, 0xC8, 0xFF), 0.4), 0.28});
}

} // namespace brikkon
