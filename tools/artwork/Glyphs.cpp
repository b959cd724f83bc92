#include "tools/artwork/Glyphs.h"

#include "tools/artwork/Palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <numbers>

namespace brikkon {

namespace {

using Drawing = std::function<void(QPainter&)>;

QPen roundPen(const QBrush& brush, double width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A line drawing in two passes: a dark rim, then the bright colour inside,
// which keeps small glyphs crisp against a white face.
void inkStroke(QPainter& p, const QPainterPath& path, const QColor& rim, const QColor& top, const QColor& bottom,
               double width)
{
    const QRectF box = path.boundingRect();
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.strokePath(path, roundPen(rim, width + 1.5));
    p.strokePath(path, roundPen(fill, width));
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

const QColor kGreenRim(0x13, 0x62, 0x18), kGreenTop(0x6A, 0xDC, 0x5A), kGreenBottom(0x22, 0x9A, 0x2A);
const QColor kRedRim(0x8A, 0x10, 0x10), kRedTop(0xFF, 0x6A, 0x5A), kRedBottom(0xD0, 0x1C, 0x1C);

void drawCheck(QPainter& p, double size)
{
    const double u = size / 18.0;
    const QPainterPath check = polyline({{3.8 * u, 9.6 * u}, {7.4 * u, 13.2 * u}, {14.2 * u, 4.8 * u}});
    inkStroke(p, check, kGreenRim, kGreenTop, kGreenBottom, 2.6 * u);
}

void drawCross(QPainter& p, double size)
{
    const double u = size / 18.0;
    QPainterPath cross = polyline({{4.5 * u, 4.5 * u}, {13.5 * u, 13.5 * u}});
    cross.moveTo(13.5 * u, 4.5 * u);
    cross.lineTo(4.5 * u, 13.5 * u);
    inkStroke(p, cross, kRedRim, kRedTop, kRedBottom, 2.6 * u);
}

// The normal picture: the drawing laid on white at its soft edges, so it
// looks right on the white faces of the dialogs, and the transparent colour
// wherever the drawing hardly covers a pixel.
QImage normalPicture(const QImage& ink)
{
    QImage picture(ink.size(), QImage::Format_RGB32);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) {
            const QColor c = ink.pixelColor(x, y);
            if (c.alphaF() < 0.2) {
                picture.setPixelColor(x, y, kGlyphTransparent);
                continue;
            }
            const auto over = [&c](float v) { return qRound(255 * (v * c.alphaF() + (1 - c.alphaF()))); };
            QColor on(over(c.redF()), over(c.greenF()), over(c.blueF()));
            if (on == kGlyphTransparent)
                on = on.lighter(105);
            picture.setPixelColor(x, y, on);
        }
    return picture;
}

// The disabled picture: the drawing's dark parts as one shape, embossed in
// grey with a white highlight one pixel below and right, on the transparent
// colour. The button turns that white into its highlight colour and that
// grey into its shadow colour.
QImage disabledPicture(const QImage& ink)
{
    auto solid = [&ink](int x, int y) {
        if (x < 0 || y < 0 || x >= ink.width() || y >= ink.height())
            return false;
        const QColor c = ink.pixelColor(x, y);
        const double lightness = 0.3 * c.redF() + 0.59 * c.greenF() + 0.11 * c.blueF();
        return c.alphaF() >= 0.5 && lightness < 0.85;
    };
    QImage picture(ink.size(), QImage::Format_RGB32);
    picture.fill(kGlyphTransparent);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) {
            if (solid(x, y))
                picture.setPixelColor(x, y, QColor(128, 128, 128));
            else if (solid(x - 1, y - 1))
                picture.setPixelColor(x, y, Qt::white);
        }
    return picture;
}

GlyphStrip strip(const QString& name, QSize cell, const Drawing& draw)
{
    QImage ink(cell, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    QPainter painter(&ink);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();

    QImage result(cell.width() * 2, cell.height(), QImage::Format_RGB32);
    QPainter join(&result);
    join.drawImage(0, 0, normalPicture(ink));
    join.drawImage(cell.width(), 0, disabledPicture(ink));
    join.end();
    // The bottom-left pixel names the transparent colour; keep it olive
    // even if a drawing reaches into the corner.
    result.setPixelColor(0, cell.height() - 1, kGlyphTransparent);
    return {name, result};
}

} // namespace

std::vector<GlyphStrip> renderGlyphs()
{
    const QSize large(22, 22), small(18, 18);
    return {
        strip(QStringLiteral("BBCOK"), large, [](QPainter& p) { drawCheck(p, 22); }),
        strip(QStringLiteral("BBCCANCEL"), large, [](QPainter& p) { drawCross(p, 22); }),
        strip(QStringLiteral("BBCYES"), small, [](QPainter& p) { drawCheck(p, 18); }),
    };
}

} // namespace brikkon
