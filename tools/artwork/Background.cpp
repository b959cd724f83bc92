/*
 * Paints the night scene from back to front into one opaque image, in design units that the
 * painter's scale turns into pixels. The sky goes down first because the image starts unfilled.
 * One Dice passes through the discs of light and then the stars, so the number and order of its
 * draws decide where both end up. The layers also share the painter's pen: a layer that sets one
 * puts it back to none for the next.
 */
#include "tools/artwork/Background.h"

#include "tools/artwork/Palette.h"
#include "tools/artwork/Scenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <random>

namespace brikkon {

namespace {

void paintSky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 436);
    sky.setColorAt(0, QColor(0x10, 0x1C, 0x4A));
    sky.setColorAt(0.55, QColor(0x09, 0x10, 0x30));
    sky.setColorAt(1, QColor(0x04, 0x07, 0x18));
    p.fillRect(QRectF(0, 0, 634, 436), sky);

    // Soft nebulae: violet high on the right, teal low on the left.
    struct Glow {
        QPointF centre;
        double radius;
        QColor colour;
    };
    // The third centre lies below the 436-unit edge, so just the top of that glow shows, from y =
    // 470 - 220 = 250 down.
    const Glow glows[] = {
        {{590, 40}, 300, withAlpha(QColor(0x6A, 0x34, 0xB0), 0.38)},
        {{40, 420}, 330, withAlpha(QColor(0x10, 0x7A, 0x9A), 0.32)},
        {{330, 470}, 220, withAlpha(QColor(0x2A, 0x3A, 0xA8), 0.30)},
        {{150, 40}, 200, withAlpha(QColor(0x24, 0x4C, 0xA0), 0.22)},
    };
    for (const Glow& g : glows) {
        QRadialGradient glow(g.centre, g.radius);
        glow.setColorAt(0, g.colour);
        glow.setColorAt(1, withAlpha(g.colour, 0));
        // Past its radius a gradient repeats its last stop, here fully transparent, so filling the
        // whole picture tints no more than the glow's own circle.
        p.fillRect(QRectF(0, 0, 634, 436), glow);
    }
}

// An aurora: a ribbon of light bright along its lower edge, fading upwards,
// broken into the vertical streaks of a curtain.
void paintAurora(QPainter& p)
{
    for (int x = 0; x < 634; ++x) {
        const double t = x / 634.0;
        // Height of the bright lower edge in this column: a slope rising to the right plus two
        // waves. At x = 0 it is 150 + 8 * sin(1), about 156.7.
        const double edge = 150 - 55 * t + 18 * std::sin(t * 9.0) + 8 * std::sin(t * 23.0 + 1);
        const double streak = 0.55 + 0.45 * std::sin(x * 0.21) * std::sin(x * 0.047 + 2);
        // The streak stays within 0.1 to 1 and the slow wave within 0.08 to 0.28, so the alpha
        // never turns negative. The last factor fades the ribbon out over the right-hand quarter.
        const double strength = streak * (0.18 + 0.1 * std::sin(t * 5 + 0.5)) * std::min(1.0, (1 - t) * 4);
        // The gradient and the strip filled below must span the same 114 units. The peak at 0.78
        // falls 88.9 units down, about one unit above the edge.
        QLinearGradient curtain(0, edge - 90, 0, edge + 24);
        curtain.setColorAt(0, withAlpha(QColor(0x9A, 0x5C, 0xFF), 0));
        curtain.setColorAt(0.5, withAlpha(QColor(0x6A, 0x7C, 0xFF), strength * 0.45));
        curtain.setColorAt(0.78, withAlpha(QColor(0x40, 0xE8, 0xC0), strength));
        curtain.setColorAt(1, withAlpha(QColor(0x40, 0xE8, 0xC0), 0));
        p.fillRect(QRectF(x, edge - 90, 1, 114), curtain);
    }
}

// Far hills along the bottom edge, a shade darker than the sky, with a thin
// rim of light on their ridge.
void paintHills(QPainter& p)
{
    QPainterPath ridge;
    // 634 is even, so steps of 2 end exactly on the right border. The three waves add up to at
    // most 29, which keeps the ridge between 375 and 433, inside the picture.
    for (int x = 0; x <= 634; x += 2) {
        const double t = x / 634.0;
        const QPointF point(x, 404 - 16 * std::sin(t * 7 + 0.8) - 9 * std::sin(t * 19 + 2) - 4 * std::sin(t * 41));
        x == 0 ? ridge.moveTo(point) : ridge.lineTo(point);
    }
    // The filled shape closes below the bottom border at 440; the open ridge is kept apart so that
    // the rim light does not run along the sides.
    QPainterPath land = ridge;
    land.lineTo(634, 440);
    land.lineTo(0, 440);
    land.closeSubpath();
    p.fillPath(land, QColor(0x03, 0x05, 0x14));
    p.strokePath(ridge, QPen(withAlpha(QColor(0x6C, 0x9C, 0xFF), 0.35), 1));
}

void paintBokeh(QPainter& p, Dice& dice)
{
    const QColor tints[] = {QColor(0x5C, 0x8C, 0xFF), QColor(0xA0, 0x6C, 0xFF), QColor(0x40, 0xD0, 0xE0)};
    for (int n = 0; n < 26; ++n) {
        const QPointF c(dice.between(0, 634), dice.between(0, 436));
        const double r = dice.between(6, 30);
        // A disc skipped here has used three draws, a painted one uses four. Moving the furniture
        // can therefore shift the later discs and all the stars.
        if (nearFurniture(c, r * 0.5))
            continue;
        const QColor tint = tints[n % 3];
        const double strength = dice.between(0.05, 0.16);
        // Brightest near the rim, like a light out of focus: a strength of 0.1 gives alpha 0.06 in
        // the centre and 0.14 at 0.92 of the radius.
        QRadialGradient disc(c, r);
        disc.setColorAt(0, withAlpha(tint, strength * 0.6));
        disc.setColorAt(0.82, withAlpha(tint, strength));
        disc.setColorAt(0.92, withAlpha(tint, strength * 1.4));
        disc.setColorAt(1, withAlpha(tint, 0));
        p.setBrush(disc);
        p.drawEllipse(c, r, r);
    }
}

void paintStars(QPainter& p, Dice& dice)
{
    for (int n = 0; n < 260; ++n) {
        const QPointF c(dice.between(0, 634), dice.between(0, 436));
        const double r = dice.between(0.35, 1.1);
        // Stars dim towards the hills: the height factor falls from 1.1 at the top to 0.1 at the
        // bottom.
        const double brightness = dice.between(0.25, 0.95) * (1.1 - c.y() / 436);
        if (nearFurniture(c, 6))
            continue;
        p.setBrush(withAlpha(QColor(0xE8, 0xF0, 0xFF), brightness));
        p.drawEllipse(c, r, r);
        // The radius alone decides who gets a cross. The pen must go back to none afterwards, or
        // the next stars would be outlined.
        if (r > 0.95) {
            // The brightest stars twinkle with a faint cross.
            p.setPen(QPen(withAlpha(QColor(0xC8, 0xDC, 0xFF), brightness * 0.45), 0.5));
            p.drawLine(c - QPointF(3.5, 0), c + QPointF(3.5, 0));
            p.drawLine(c - QPointF(0, 3.5), c + QPointF(0, 3.5));
            p.setPen(Qt::NoPen);
        }
    }
}

// Outlines of falling figures drifting in the free corners, barely there.
void paintGhostFigures(QPainter& p)
{
    struct Ghost {
        QPointF at;
        double angle;
        const char* cells; // 4 x 2 cells, row by row, '#' for a block
    };
    const Ghost ghosts[] = {
        {{40, 240}, -14, "###..#.."},  {{150, 330}, 10, "##..##.."}, {{60, 360}, 6, "####...."},
        {{470, 220}, 12, ".##.##.."}, {{560, 300}, -8, "#...###."}, {{480, 360}, -16, "###.#..."},
        {{585, 190}, 20, "##..##.."},
    };
    constexpr double cell = 14;
    for (const Ghost& g : ghosts) {
        p.save();
        // Moving before rotating makes each figure turn about the top left corner of its own 4 x 2
        // grid.
        p.translate(g.at);
        p.rotate(g.angle);
        for (int k = 0; k < 8; ++k) {
            if (g.cells[k] != '#')
                continue;
            // Index to column and row: in "###..#.." the block at k = 5 lands in column 1, row 1,
            // under the middle of the three.
            const QRectF block((k % 4) * cell, (k / 4) * cell, cell, cell);
            p.setBrush(withAlpha(QColor(0x70, 0x90, 0xFF), 0.05));
            p.setPen(QPen(withAlpha(QColor(0x90, 0xB0, 0xFF), 0.22), 0.8));
            p.drawRect(block.adjusted(1, 1, -1, -1));
        }
        p.restore();
    }
    p.setPen(Qt::NoPen);
}

} // namespace

QImage renderBackground(int scale)
{
    QImage image(634 * scale, 436 * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    // A fixed seed, and draws that do not depend on the scale, so both sizes ask for the same
    // sequence.
    Dice dice(20240611);
    paintSky(p);
    paintAurora(p);
    paintBokeh(p, dice);
    paintStars(p, dice);
    paintGhostFigures(p);
    paintHills(p);
    glassPanels(p, NightGlass());
    p.end();
    return image;
}

} // namespace brikkon
