#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace brikkon {

// A pane of dark glass that lets bright text stand on a busy picture: it
// runs from `top` to `bottom` (colours with their alpha) and has a thin rim
// and a glint of white along its upper edge. The backgrounds are painted
// with it behind their panels, and the window lays it over a picture of
// the player's own.
struct GlassStyle {
    QColor top, bottom, rim;
    double glint;
};

// The night-blue glass of the built-in background.
GlassStyle NightGlass();

// In the painter's units; the corners are rounded by `radius`.
void PaintGlassPane(QPainter& p, const QRectF& pane, const GlassStyle& style, double radius);

}  // namespace brikkon
