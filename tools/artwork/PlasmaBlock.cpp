// Plasma: a glass orb with a white-hot core and filaments of energy
// crawling out to its shell.
#include "tools/artwork/BlockStyles.h"
#include "tools/artwork/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace brikkon {

namespace {

constexpr QPointF kCentre(8, 8);
constexpr double kShell = 7;

// A filament from the core to the shell: a smooth curve that sways to one
// side and back, bent by a fixed amount per filament so every rendering of a
// picture is the same.
QPainterPath filament(double angle, double sway)
{
    auto at = [](double a, double r) { return kCentre + QPointF(r * std::cos(a), r * std::sin(a)); };
    QPainterPath path(kCentre);
    path.cubicTo(at(angle + sway, 2.8), at(angle - sway * 0.8, 4.6), at(angle + sway * 0.15, kShell - 0.5));
    return path;
}

} // namespace

void paintPlasmaStyle(const BlockCanvas& canvas)
{
    QPainter& p = canvas.painter;
    const QColor& hue = canvas.hue;

    p.fillRect(QRectF(0, 0, 16, 16), shade(hue, -0.85));

    // The shell glows at its rim, the way light gathers in a glass ball.
    QRadialGradient shell(kCentre, kShell + 1);
    shell.setColorAt(0, shade(hue, -0.45));
    shell.setColorAt(0.75, shade(hue, -0.25));
    shell.setColorAt(0.88, shade(hue, 0.05));
    shell.setColorAt(1, withAlpha(shade(hue, -0.6), 0));
    p.setBrush(shell);
    p.drawEllipse(kCentre, kShell + 1, kShell + 1);

    const QPen glow(withAlpha(hue, 0.55), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen spark(shade(hue, 0.8), 0.65, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Irregular angles and sways, turned differently in every picture.
    static constexpr std::array<double, 5> angles = {0.0, 1.45, 2.35, 3.7, 4.95};
    static constexpr std::array<double, 5> sways = {0.45, -0.35, 0.55, -0.5, 0.3};
    for (size_t k = 0; k < angles.size(); ++k) {
        const QPainterPath path = filament(angles[k] + 0.9 * canvas.picture, sways[k]);
        p.strokePath(path, glow);
        p.strokePath(path, spark);
        p.setBrush(shade(hue, 0.7));
        p.drawEllipse(path.currentPosition(), 0.6, 0.6);
    }

    QRadialGradient core(kCentre, 3.6);
    core.setColorAt(0, Qt::white);
    core.setColorAt(0.4, shade(hue, 0.75));
    core.setColorAt(0.75, withAlpha(shade(hue, 0.3), 0.7));
    core.setColorAt(1, withAlpha(hue, 0));
    p.setBrush(core);
    p.drawEllipse(kCentre, 3.6, 3.6);

    // A glint on the glass.
    p.setBrush(withAlpha(Qt::white, 0.55));
    p.drawEllipse(QPointF(5, 4), 1.4, 0.8);
}

} // namespace brikkon
