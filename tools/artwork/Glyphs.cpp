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

void drawCheck(QPainter& p, double size, QPointF offset = {})
{
    const double u = size / 18.0;
    const QPainterPath check = polyline({offset + QPointF(3.8 * u, 9.6 * u), offset + QPointF(7.4 * u, 13.2 * u),
                                         offset + QPointF(14.2 * u, 4.8 * u)});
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

void drawNo(QPainter& p)
{
    QPainterPath sign;
    sign.addEllipse(QPointF(9, 8.5), 5.6, 5.6);
    sign.moveTo(5.2, 12.3);
    sign.lineTo(12.8, 4.7);
    inkStroke(p, sign, kRedRim, kRedTop, kRedBottom, 1.9);
}

void drawHelp(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(17);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF box = mark.boundingRect();
    mark.translate(9 - box.center().x(), 8.5 - box.center().y());
    QLinearGradient fill(0, 2, 0, 16);
    fill.setColorAt(0, QColor(0x5A, 0x9C, 0xFF));
    fill.setColorAt(1, QColor(0x1A, 0x4C, 0xC8));
    p.setPen(QPen(QColor(0x0C, 0x2A, 0x80), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(mark);
}

void drawClose(QPainter& p)
{
    // An open door with an arrow leading out through it.
    p.setPen(QPen(QColor(0x4A, 0x3A, 0x2C), 1));
    p.setBrush(QColor(0x2A, 0x24, 0x22));
    p.drawRect(QRectF(2.5, 2.5, 8, 13));
    QLinearGradient wood(3, 0, 8, 0);
    wood.setColorAt(0, QColor(0xD8, 0x9A, 0x52));
    wood.setColorAt(1, QColor(0x9C, 0x5E, 0x24));
    p.setBrush(wood);
    p.setPen(QPen(QColor(0x5C, 0x34, 0x10), 0.9));
    p.drawPolygon(QPolygonF({{2.5, 2.5}, {7, 4}, {7, 17}, {2.5, 15.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xD8, 0x60));
    p.drawEllipse(QPointF(6, 10), 0.7, 0.7);
    QPainterPath arrow = polyline({{9.5, 9}, {15.8, 9}});
    arrow.moveTo(13.2, 6.4);
    arrow.lineTo(15.8, 9);
    arrow.lineTo(13.2, 11.6);
    inkStroke(p, arrow, kGreenRim, kGreenTop, kGreenBottom, 1.4);
}

void drawAbort(QPainter& p)
{
    QPolygonF octagon;
    for (int k = 0; k < 8; ++k) {
        const double a = (k * 45 + 22.5) * std::numbers::pi / 180;
        octagon << QPointF(9 + 7.4 * std::cos(a), 9 + 7.4 * std::sin(a));
    }
    QLinearGradient fill(0, 2, 0, 16);
    fill.setColorAt(0, kRedTop);
    fill.setColorAt(1, kRedBottom);
    p.setPen(QPen(kRedRim, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 7.5, 9, 3));
}

void drawRetry(QPainter& p)
{
    // Most of a circle, ending in an arrowhead that points round it.
    QPainterPath arc;
    arc.arcMoveTo(QRectF(3.5, 3.5, 11, 11), 60);
    arc.arcTo(QRectF(3.5, 3.5, 11, 11), 60, 270);
    const QColor rim(0x0E, 0x4A, 0x8C), top(0x5C, 0xB8, 0xFF), bottom(0x1C, 0x6C, 0xD0);
    inkStroke(p, arc, rim, top, bottom, 2);
    QPolygonF head({{10.2, 0.8}, {15.8, 4.2}, {10.4, 7.8}});
    p.setPen(QPen(rim, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(top);
    p.drawPolygon(head);
}

void drawIgnore(QPainter& p)
{
    // Skip forward: two arrowheads and a bar, in quiet grey.
    QLinearGradient fill(0, 4, 0, 14);
    fill.setColorAt(0, QColor(0xB4, 0xBA, 0xC2));
    fill.setColorAt(1, QColor(0x70, 0x76, 0x80));
    p.setPen(QPen(QColor(0x44, 0x48, 0x50), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{2.5, 4}, {8.5, 9}, {2.5, 14}}));
    p.drawPolygon(QPolygonF({{8.5, 4}, {14.5, 9}, {8.5, 14}}));
    p.drawRect(QRectF(14.5, 4, 1.8, 10));
}

void drawAll(QPainter& p)
{
    // Two smaller checks side by side, the front one overlapping the back.
    drawCheck(p, 12, QPointF(-0.5, 3.5));
    drawCheck(p, 12, QPointF(6.5, 3.5));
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
        strip(QStringLiteral("BBCHELP"), small, drawHelp),
        strip(QStringLiteral("BBCYES"), small, [](QPainter& p) { drawCheck(p, 18); }),
        strip(QStringLiteral("BBCNO"), small, drawNo),
        strip(QStringLiteral("BBCCLOSE"), small, drawClose),
        strip(QStringLiteral("BBCABORT"), small, drawAbort),
        strip(QStringLiteral("BBCRETRY"), small, drawRetry),
        strip(QStringLiteral("BBCIGNORE"), small, drawIgnore),
        strip(QStringLiteral("BBCALL"), QSize(18, 19), drawAll),
    };
}

} // namespace brikkon
