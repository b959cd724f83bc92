/*
 * Paints a translucent pane in two passes: a vertical gradient with its rim, then a highlight that
 * fades out towards both ends. The colours come from the style, and the painter gets its own state
 * back.
 */
#include "components/GlassPane.h"

#include <QLinearGradient>
#include <QPainter>

namespace brikkon {
namespace {

QColor WithAlpha(QColor colour, float alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

}  // namespace

GlassStyle NightGlass()
{
    return {WithAlpha(QColor(0x02, 0x04, 0x12), 0.55f), WithAlpha(QColor(0x02, 0x04, 0x10), 0.7f),
            WithAlpha(QColor(0x8C, 0xB4, 0xFF), 0.28f), 0.22};
}

void PaintGlassPane(QPainter& p, const QRectF& pane, const GlassStyle& style, double radius)
{
    p.save();
    QLinearGradient glass(pane.topLeft(), pane.bottomLeft());
    glass.setColorAt(0, style.top);
    glass.setColorAt(1, style.bottom);
    p.setBrush(glass);
    p.setPen(QPen(style.rim, 1));
    // Half a unit inwards, the one-unit rim lies wholly inside the pane.
    p.drawRoundedRect(pane.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QLinearGradient glint(pane.topLeft(), pane.topRight());
    glint.setColorAt(0, WithAlpha(Qt::white, 0));
    glint.setColorAt(0.5, WithAlpha(Qt::white, static_cast<float>(style.glint)));
    glint.setColorAt(1, WithAlpha(Qt::white, 0));
    p.setPen(QPen(QBrush(glint), 1));
    // Runs along the rim's upper edge, eight units short of each end.
    p.drawLine(pane.topLeft() + QPointF(8, 0.5), pane.topRight() + QPointF(-8, 0.5));
    p.restore();
}

}  // namespace brikkon
