// The two skins of the night: a starry sky over a pine ridge, and a city.
#include "tools/artwork/Palette.h"
#include "tools/artwork/Scenery.h"
#include "tools/artwork/skins/Skins.h"

#include <QPainterPath>

#include <cmath>

namespace brikkon {

namespace {

void stars(QPainter& p, Dice& dice, int count, double maxY)
{
    p.setPen(Qt::NoPen);
    for (int n = 0; n < count; ++n) {
        const QPointF c(dice.between(0, kDesignWidth), dice.between(0, maxY));
        const double r = dice.between(0.3, 1.0);
        // Stars fade towards maxY, as if into the haze: the factor falls from 1.05 at the top to
        // 0.45 at the lower limit.
        const double light = dice.between(0.25, 0.9) * (1.05 - c.y() / maxY * 0.6);
        // The count is the number of tries, not of stars shown. Skipping comes after all four
        // draws, so a hidden star uses up as many as a visible one.
        if (nearFurniture(c, 5))
            continue;
        p.setBrush(withAlpha(QColor(0xF0, 0xF4, 0xFF), light));
        p.drawEllipse(c, r, r);
    }
}

// The Milky Way: a diagonal haze of faint dust.
void milkyWay(QPainter& p, Dice& dice)
{
    // The glows step from (-20, 20) to (652, 260), along nearly the same line that the dust below
    // is scattered around.
    for (int k = 0; k <= 16; ++k)
        glow(p, QPointF(-20 + k * 42, 20 + k * 15), 60, withAlpha(QColor(0x7A, 0x70, 0xC8), 0.07));
    for (int n = 0; n < 1400; ++n) {
        const double t = dice.between(0, 1);
        // The product of two draws crowds the dust near the middle of the band and thins it
        // outwards, never more than 45 units off: 0.5 and 0.5 give 11.25.
        const double spread = dice.between(-1, 1) * dice.between(0, 1) * 45;
        const QPointF c(-20 + t * 680, 20 + t * 240 + spread);
        const double r = dice.between(0.2, 0.5);
        p.setBrush(withAlpha(QColor(0xD8, 0xE0, 0xFF), dice.between(0.04, 0.2)));
        p.drawEllipse(c, r, r);
    }
}

void pineRow(QPainter& p, double baseline, double height, double spacing, const QColor& colour, Dice& dice)
{
    QPainterPath trees;
    // The spacing has to be positive or the row never ends. Trees start and stop 10 units outside
    // the canvas so that the borders cut through the wood.
    for (double x = -10; x < kDesignWidth + 10; x += spacing * dice.between(0.7, 1.3)) {
        const double h = height * dice.between(0.6, 1.2);
        const double w = h * 0.32;
        const double foot = baseline + 6 * std::sin(x * 0.013);
        QPolygonF tree;
        // One closed outline: from the tip down the right side, around the trunk, and up the left
        // side in reverse order. Each tier juts out to w * tier / 4 and has a notch at w * tier /
        // 7 slightly higher. With h = 84, tier 2 lies 40 below the tip, 13.4 out, its notch 7.7
        // out.
        tree << QPointF(x, foot - h);
        for (int tier = 1; tier <= 4; ++tier) {
            const double y = foot - h + h * tier / 4.2;
            tree << QPointF(x + w * tier / 4.0, y) << QPointF(x + w * tier / 7.0, y - h * 0.05);
        }
        // The foot sways up to 6 units around the baseline while the ground starts 4 below it.
        // Running the trunk 40 units down makes it reach the ground even at the top of the sway.
        tree << QPointF(x + w * 0.1, foot + 40) << QPointF(x - w * 0.1, foot + 40);
        for (int tier = 4; tier >= 1; --tier) {
            const double y = foot - h + h * tier / 4.2;
            tree << QPointF(x - w * tier / 7.0, y - h * 0.05) << QPointF(x - w * tier / 4.0, y);
        }
        trees.addPolygon(tree);
    }
    trees.addRect(-10, baseline + 4, kDesignWidth + 20, kDesignHeight);
    p.fillPath(trees.simplified(), colour);
}

} // namespace

void paintNightSky(QPainter& p)
{
    // This one Dice passes through haze, stars and both rows of trees in turn, so an added draw in
    // an early step can alter the later ones.
    Dice dice(1701);
    fillSky(p, {{0, QColor(0x05, 0x08, 0x1E)}, {0.6, QColor(0x0E, 0x16, 0x3C)}, {1, QColor(0x1C, 0x2A, 0x58)}});
    milkyWay(p, dice);
    stars(p, dice, 420, 380);
    // A crescent moon beside the next-figure panel.
    glow(p, QPointF(590, 205), 60, withAlpha(QColor(0xC8, 0xD8, 0xFF), 0.22));
    QPainterPath moon;
    moon.addEllipse(QPointF(590, 205), 17, 17);
    QPainterPath bite;
    bite.addEllipse(QPointF(598, 199), 15, 15);
    // Cutting the second disc out, instead of painting over it, lets sky and glow show through.
    // Its centre lies 10 units to the upper right, which leaves a crescent at most 12 thick at the
    // lower left.
    p.fillPath(moon.subtracted(bite), QColor(0xF2, 0xF0, 0xDC));
    // The farther row comes first, and the darker, lower one then covers its foot.
    pineRow(p, 392, 70, 22, QColor(0x0B, 0x12, 0x2C), dice);
    pineRow(p, 414, 56, 16, QColor(0x04, 0x06, 0x12), dice);
    glassPanels(p, {withAlpha(QColor(0x03, 0x05, 0x16), 0.55), withAlpha(QColor(0x03, 0x05, 0x14), 0.72),
                    withAlpha(QColor(0x9C, 0xB4, 0xFF), 0.3), 0.22});
}

void paintCityLights(QPainter& p)
{
    Dice dice(2077);
    fillSky(p, {{0, QColor(0x0A, 0x06, 0x22)}, {0.55, QColor(0x2A, 0x12, 0x4A)}, {0.8, QColor(0x6A, 0x22, 0x5A)},
                {1, QColor(0xB0, 0x48, 0x5A)}});
    stars(p, dice, 120, 200);
    glow(p, QPointF(317, 470), 360, withAlpha(QColor(0xFF, 0x8A, 0x50), 0.35));
    // Three rows of towers, the farthest palest; lit windows on the nearer two.
    struct Row {
        // Heights and widths are ranges from which each tower draws its own. The last field is the
        // chance, from 0 to 1, that a window is lit.
        double baseline, minH, maxH, minW, maxW;
        QColor body;
        double windows;
    };
    const Row rows[] = {
        {330, 30, 110, 18, 40, QColor(0x3A, 0x1C, 0x50), 0},
        {370, 40, 150, 20, 46, QColor(0x22, 0x10, 0x36), 0.18},
        {436, 50, 130, 26, 60, QColor(0x0C, 0x06, 0x16), 0.3},
    };
    // Rows run from far to near, each painting over the one behind. The street level rises to only
    // 0.6 of the least height, so even the lowest tower stands clear of it: by 12 units in the
    // first row.
    for (const Row& row : rows) {
        // The street level between the towers.
        p.fillRect(QRectF(0, row.baseline - row.minH * 0.6, kDesignWidth, kDesignHeight), row.body);
        for (double x = -20; x < kDesignWidth + 20;) {
            const double w = dice.between(row.minW, row.maxW);
            const double h = dice.between(row.minH, row.maxH);
            const QRectF tower(x, row.baseline - h, w, h + 10);
            p.fillRect(tower, row.body);
            if (dice.between(0, 1) < 0.3) { // an antenna with its red light
                p.fillRect(QRectF(x + w / 2 - 0.5, row.baseline - h - 12, 1, 12), row.body);
                glow(p, QPointF(x + w / 2, row.baseline - h - 12), 3, QColor(0xFF, 0x40, 0x40, 200));
            }
            // A chance of 0 ends this loop at once, so the far row takes no draws for windows. The
            // limits keep the 3 by 3.5 panes inside the tower: a width of 26 has room for four
            // columns, at 3, 9, 15 and 21.
            for (double wy = tower.top() + 5; row.windows > 0 && wy < row.baseline - 4; wy += 7)
                for (double wx = x + 3; wx < x + w - 4; wx += 6)
                    if (dice.between(0, 1) < row.windows)
                        p.fillRect(QRectF(wx, wy, 3, 3.5),
                                   withAlpha(QColor(0xFF, 0xD8, 0x8A), dice.between(0.45, 0.95)));
            // The gap of up to 6 units shows the street level or, above it, whatever was painted
            // earlier.
            x += w + dice.between(0, 6);
        }
    }
    glassPanels(p, {withAlpha(QColor(0x08, 0x04, 0x14), 0.68), withAlpha(QColor(0x08, 0x04, 0x12), 0.8),
                    withAlpha(QColor(0xFF, 0xB0, 0xD0), 0.3), 0.2});
}

} // namespace brikkon
