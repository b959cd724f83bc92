#pragma once

#include "components/GlassPane.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <random>

namespace brikkon {

// Backgrounds are painted in the window's design units, 634 x 436.
inline constexpr double kDesignWidth = 634;
inline constexpr double kDesignHeight = 436;

// Where the well and the two panels stand on every window size.
inline const QRectF kWellArea(253, 25, 162, 386);
inline const QRectF kScoreArea(91, 30, 119, 154);
inline const QRectF kNextArea(475, 30, 68, 135);

// Uniform numbers from a standard engine whose sequence is fixed by the
// language, so every skin comes out the same on every machine.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    double between(double lo, double hi) { return lo + (hi - lo) * (engine_() - 1.0) / (engine_.max() - 1.0); }

private:
    std::minstd_rand engine_;
};

// A vertical gradient over the whole picture; stops are (position, colour).
void fillSky(QPainter& p, std::initializer_list<std::pair<double, QColor>> stops);

// A soft round glow.
void glow(QPainter& p, QPointF centre, double radius, const QColor& colour);

// A band of land from a ridge line down to the bottom edge: the ridge is
// baseline - height(x), height a sum of sines given as (amplitude,
// frequency, phase).
struct Wave {
    double amplitude, frequency, phase;
};
QPainterPath ridgeLand(double baseline, std::initializer_list<Wave> waves, double step = 2);

// Dark glass behind the well and the two panels, tinted to the scene: the
// picture fades behind the blocks, and the yellow and red labels stand on a
// quiet ground.
void glassPanels(QPainter& p, const GlassStyle& glass);

// True near the well or a panel, where details would only be hidden.
bool nearFurniture(QPointF point, double margin);

} // namespace brikkon
