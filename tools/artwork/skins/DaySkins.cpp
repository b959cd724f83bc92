// The skins of the day: sunrise over hills, the sea, a misty forest and a
// snowy winter morning.
#include "tools/artwork/Palette.h"
#include "tools/artwork/Scenery.h"
#include "tools/artwork/skins/Skins.h"

#include <QPainterPath>

#include <cmath>

namespace brikkon {

namespace {

// A soft streak of cloud: a row of overlapping glows.
void cloud(QPainter& p, QPointF at, double length, const QColor& colour)
{
    // The glows stand 6 apart with radii from 9 at the ends to 14 in the middle, so they overlap
    // heavily and the streak comes out denser than the alpha of a single glow. The length must be
    // above zero, since it is a divisor.
    for (double dx = 0; dx <= length; dx += 6)
        glow(p, at + QPointF(dx, 2 * std::sin(dx * 0.09)), 9 + 5 * std::sin(dx / length * 3.1416),
             colour);
}

// Traces one closed outline: from the tip down the right side, past the foot, and up the left side
// in reverse tier order, which keeps the polygon from crossing itself. For height 100 the branch
// tips reach 10, 20 and 30 sideways, and each notch lies at half that width, 6 higher. The brush
// is changed, and the caller must have switched the pen off.
void conifer(QPainter& p, QPointF foot, double height, const QColor& colour)
{
    const double w = height * 0.3;
    QPolygonF tree;
    tree << foot + QPointF(0, -height);
    for (int tier = 1; tier <= 3; ++tier)
        tree << foot + QPointF(w * tier / 3, -height + height * tier / 3.3)
             << foot + QPointF(w * tier / 6, -height + height * tier / 3.3 - height * 0.06);
    tree << foot + QPointF(0, 2);
    for (int tier = 3; tier >= 1; --tier)
        tree << foot + QPointF(-w * tier / 6, -height + height * tier / 3.3 - height * 0.06)
             << foot + QPointF(-w * tier / 3, -height + height * tier / 3.3);
    p.setBrush(colour);
    p.drawPolygon(tree);
}

} // namespace

void paintSunrise(QPainter& p)
{
    fillSky(p, {{0, QColor(0x2A, 0x1E, 0x5A)}, {0.35, QColor(0x8A, 0x3E, 0x7A)}, {0.62, QColor(0xF0, 0x7A, 0x5A)},
                {0.78, QColor(0xFF, 0xC2, 0x7A)}, {1, QColor(0xFF, 0xE2, 0xA8)}});
    // The glow lies under the disc, and the ridges come later. At x = 170 the farthest ridge
    // stands at about y = 302, so it hides the lower half of the sun, which spans 278 to 322.
    glow(p, QPointF(170, 300), 150, withAlpha(QColor(0xFF, 0xF0, 0xC0), 0.55));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawEllipse(QPointF(170, 300), 22, 22);
    for (const auto& [at, length] : {std::pair{QPointF(20, 215), 150.0}, {QPointF(430, 190), 190.0},
                                     {QPointF(120, 250), 90.0}, {QPointF(520, 240), 110.0}})
        cloud(p, at, length, withAlpha(QColor(0xFF, 0xB0, 0xA0), 0.22));
    // Ridges go from far to near, each darker and with a lower baseline than the one before, so
    // each overlaps the foot of the last.
    p.fillPath(ridgeLand(318, {{22, 5, 0.4}, {9, 13, 2}, {4, 31, 1}}), QColor(0xB0, 0x5A, 0x78));
    p.fillPath(ridgeLand(350, {{18, 4, 2.2}, {7, 11, 0.3}, {3, 29, 2}}), QColor(0x74, 0x36, 0x66));
    p.fillPath(ridgeLand(392, {{14, 6, 1.1}, {6, 17, 0.8}}), QColor(0x40, 0x1E, 0x48));
    glassPanels(p, {withAlpha(QColor(0x22, 0x0C, 0x2A), 0.55), withAlpha(QColor(0x1A, 0x08, 0x22), 0.7),
                    withAlpha(QColor(0xFF, 0xD8, 0xC0), 0.4), 0.3});
}

void paintOcean(QPainter& p)
{
    // The fixed seed repeats the same sea on every run. Each draw advances the sequence, so
    // adding, removing or reordering a draw changes the waves that follow.
    Dice dice(7);
    constexpr double horizon = 205;
    // The close stops at 0.45 and 0.47 make the sharp edge between sky and water: 0.47 * 436 is
    // about 205, the horizon. Move them together with that constant.
    fillSky(p, {{0, QColor(0x1E, 0x5A, 0x9A)}, {0.45, QColor(0x7A, 0xB8, 0xDA)}, {0.47, QColor(0x1A, 0x6A, 0x8E)},
                {1, QColor(0x04, 0x22, 0x40)}});
    glow(p, QPointF(600, horizon - 60), 120, withAlpha(QColor(0xFF, 0xFA, 0xE8), 0.5));
    for (const auto& [at, length] : {std::pair{QPointF(30, 60), 160.0}, {QPointF(440, 95), 120.0},
                                     {QPointF(150, 130), 120.0}})
        cloud(p, at, length, withAlpha(Qt::white, 0.3));
    // Waves: short light strokes, longer and farther apart near the viewer.
    for (int n = 0; n < 520; ++n) {
        const double depth = dice.between(0, 1);
        // Squaring the depth crowds the waves towards the horizon: depth 0.5 gives y = 265.75, so
        // about half of them fall in the upper quarter of the water. Depth 1 lands at 439, just
        // below the picture.
        const double y = horizon + 3 + depth * depth * (kDesignHeight - horizon);
        const double x = dice.between(-20, kDesignWidth);
        const double length = 4 + depth * 26;
        // Glitter keeps to the far half of the water, under the glow at x = 600. Its path widens
        // towards the viewer, from 40 to 65 on either side.
        const bool glitter = std::abs(x - 600) < 40 + depth * 50 && depth < 0.5;
        p.setPen(QPen(withAlpha(glitter ? QColor(0xFF, 0xF6, 0xD8) : QColor(0xA8, 0xE0, 0xF0),
                                (glitter ? 0.6 : 0.22) * (1 - depth * 0.5)),
                      0.5 + depth * 1.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath wave;
        wave.moveTo(x, y);
        wave.quadTo(x + length / 2, y - 1 - depth * 2, x + length, y);
        p.drawPath(wave);
    }
    p.setPen(Qt::NoPen);
    glassPanels(p, {withAlpha(QColor(0x02, 0x14, 0x26), 0.58), withAlpha(QColor(0x02, 0x10, 0x20), 0.74),
                    withAlpha(QColor(0xC0, 0xF0, 0xFF), 0.35), 0.28});
}

void paintForest(QPainter& p)
{
    Dice dice(4242);
    fillSky(p, {{0, QColor(0xC8, 0xE0, 0xC8)}, {0.5, QColor(0x9C, 0xC4, 0xA8)}, {1, QColor(0x5A, 0x86, 0x6A)}});
    // Rows of firs, each farther row paler in the mist.
    struct Row {
        double baseline, height, spacing;
        QColor colour;
    };
    // Ordered from far to near, because each row is painted over the ones before it; the trees
    // grow larger, darker and more widely spaced on the way.
    const Row rows[] = {
        {250, 50, 11, QColor(0x86, 0xAE, 0x92)}, {300, 64, 14, QColor(0x62, 0x8E, 0x72)},
        {356, 82, 18, QColor(0x3A, 0x66, 0x4E)}, {420, 110, 24, QColor(0x1A, 0x3C, 0x2C)},
    };
    p.setPen(Qt::NoPen);
    for (const Row& row : rows) {
        p.fillPath(ridgeLand(row.baseline, {{6, 5, dice.between(0, 6)}, {3, 13, 1}}), row.colour);
        for (double x = -10; x < kDesignWidth + 10; x += row.spacing * dice.between(0.6, 1.4))
            conifer(p, QPointF(x, row.baseline - 8 + dice.between(-4, 4)), row.height * dice.between(0.6, 1.1),
                    row.colour);
        // Mist between the rows.
        QLinearGradient mist(0, row.baseline - 30, 0, row.baseline + 10);
        // The mist thickens downwards over the 40 units of its rectangle. Painted after its own
        // row, it veils that row and those behind it, while nearer rows stay clear.
        mist.setColorAt(0, withAlpha(QColor(0xE4, 0xF0, 0xE0), 0));
        mist.setColorAt(1, withAlpha(QColor(0xE4, 0xF0, 0xE0), 0.28));
        p.fillRect(QRectF(0, row.baseline - 30, kDesignWidth, 40), mist);
    }
    // Sunbeams from the upper left.
    for (int k = 0; k < 5; ++k) {
        // Neighbouring beams touch at the top, each 30 wide, and fan out to between 60 and 100 at
        // the bottom. Both ends lie outside the picture, so no cut edge shows.
        QPainterPath beam;
        beam.moveTo(-20 + k * 30, -10);
        beam.lineTo(10 + k * 30, -10);
        beam.lineTo(260 + k * 90, 460);
        beam.lineTo(200 + k * 80, 460);
        beam.closeSubpath();
        QLinearGradient light(0, 0, 0, 436);
        light.setColorAt(0, withAlpha(QColor(0xFF, 0xFA, 0xD8), 0.16));
        light.setColorAt(1, withAlpha(QColor(0xFF, 0xFA, 0xD8), 0));
        p.fillPath(beam, light);
    }
    glassPanels(p, {withAlpha(QColor(0x06, 0x1A, 0x10), 0.6), withAlpha(QColor(0x04, 0x16, 0x0C), 0.76),
                    withAlpha(QColor(0xE0, 0xFF, 0xE0), 0.4), 0.3});
}

void paintWinter(QPainter& p)
{
    Dice dice(1224);
    fillSky(p, {{0, QColor(0x6C, 0x9A, 0xCC)}, {0.55, QColor(0xB8, 0xD4, 0xEC)}, {1, QColor(0xE8, 0xF0, 0xF8)}});
    glow(p, QPointF(80, 70), 110, withAlpha(QColor(0xFF, 0xFF, 0xF0), 0.55));
    p.setPen(Qt::NoPen);
    p.fillPath(ridgeLand(300, {{30, 4, 0.9}, {10, 11, 2}}), QColor(0xC6, 0xD6, 0xEA));
    // The feet follow the main wave of the ridge above, 18 lower. Its second wave takes at most 10
    // of that and the random shift 3, so each foot stays at least 5 below the ridge line. Change
    // the wave in both places together.
    for (double x = 0; x < kDesignWidth; x += dice.between(9, 22))
        conifer(p, QPointF(x, 318 - 30 * std::sin(x / kDesignWidth * 4 + 0.9) + dice.between(-3, 3)),
                dice.between(18, 32), QColor(0x6A, 0x86, 0x9E));
    p.fillPath(ridgeLand(352, {{16, 5, 2.6}, {6, 13, 1}}), QColor(0xE2, 0xEC, 0xF6));
    for (double x = 0; x < kDesignWidth; x += dice.between(24, 48)) {
        // The same scheme for the middle ridge: 16 lower, less 6 and 2, leaves at least 8.
        const QPointF foot(x, 368 - 16 * std::sin(x / kDesignWidth * 5 + 2.6) + dice.between(-2, 2));
        const double h = dice.between(40, 70);
        conifer(p, foot, h, QColor(0x2E, 0x4A, 0x5A));
        // The white tree is smaller and slightly raised: for h = 50 its tip reaches 44 above the
        // foot, so the dark tip still shows.
        conifer(p, foot + QPointF(0, -h * 0.08), h * 0.8, withAlpha(Qt::white, 0.35)); // snow on the boughs
    }
    p.fillPath(ridgeLand(404, {{8, 6, 0.2}, {3, 19, 1}}), QColor(0xF6, 0xFA, 0xFF));
    for (int n = 0; n < 260; ++n) {
        const QPointF c(dice.between(0, kDesignWidth), dice.between(0, kDesignHeight));
        // Flakes near the well or the panels are dropped, not moved, so at most 260 appear. The
        // skip comes before the size and alpha are drawn; moving it would change the flakes that
        // follow.
        if (nearFurniture(c, 4))
            continue;
        const double r = dice.between(0.5, 1.8);
        glow(p, c, r * 1.6, withAlpha(Qt::white, dice.between(0.5, 0.9)));
    }
    glassPanels(p, {withAlpha(QColor(0x0C, 0x1C, 0x34), 0.6), withAlpha(QColor(0x08, 0x16, 0x2C), 0.76),
                    withAlpha(Qt::white, 0.55), 0.35});
}

} // namespace brikkon
