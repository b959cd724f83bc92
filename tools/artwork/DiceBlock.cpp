// Dice: picture i is the die face with i pips.
#include "tools/artwork/BlockStyles.h"
#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>

#include <vector>

namespace brikkon {

namespace {

std::vector<QPointF> pipCentres(int pips)
{
    constexpr double lo = 4, mid = 8, hi = 12;
    switch (pips) {
    case 1: return {{mid, mid}};
    case 2: return {{lo, lo}, {hi, hi}};
    case 3: return {{lo, lo}, {mid, mid}, {hi, hi}};
    case 4: return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
    case 5: return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
    default: return {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
    }
}

} // namespace

void paintDiceStyle(const BlockCanvas& canvas)
{
    QPainter& p = canvas.painter;
    const QColor& hue = canvas.hue;

    // The die: rounded corners on a dark ground, lit from the top left.
    QLinearGradient body(0, 0, 16, 16);
    body.setColorAt(0, shade(hue, 0.3));
    body.setColorAt(1, shade(hue, -0.2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(Qt::white, 0.35), 0.8));
    p.drawRoundedRect(QRectF(1.2, 1.2, 13.6, 13.6), 2.4, 2.4);
    p.setPen(Qt::NoPen);

    // A single pip is drawn larger, as on real dice.
    const double radius = canvas.picture == 1 ? 2.3 : 1.5;
    for (const QPointF& c : pipCentres(canvas.picture)) {
        p.setBrush(withAlpha(shade(hue, -0.6), 0.7));
        p.drawEllipse(c + QPointF(0.35, 0.35), radius, radius);
        p.setBrush(QColor(0xFB, 0xFB, 0xF7));
        p.drawEllipse(c, radius, radius);
    }
}

} // namespace brikkon
