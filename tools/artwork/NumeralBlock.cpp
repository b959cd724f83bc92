// Numerals: picture i is a tile with the digit i.
#include "tools/artwork/BlockStyles.h"
#include "tools/artwork/Palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace brikkon {

void paintNumeralsStyle(const BlockCanvas& canvas)
{
    QPainter& p = canvas.painter;
    const QColor& hue = canvas.hue;

    QLinearGradient face(0, 0, 0, 16);
    face.setColorAt(0, shade(hue, 0.25));
    face.setColorAt(1, shade(hue, -0.2));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(Qt::white, 0.45), 0.8));
    p.drawLine(QPointF(2, 1.4), QPointF(14, 1.4));
    p.setPen(Qt::NoPen);

    // The digit is set in device pixels with full hinting, so that at 16
    // pixels its stems fall on whole pixels instead of smearing over two.
    const double unit = canvas.size / 16.0;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qRound(14 * unit));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    p.save();
    p.resetTransform();
    p.setFont(font);
    const QRectF box(0, 0.5 * unit, canvas.size, canvas.size);
    const QString digit = QString::number(canvas.picture);
    p.setPen(withAlpha(shade(hue, -0.7), 0.8));
    p.drawText(box.translated(unit * 0.75, unit * 0.75), Qt::AlignCenter, digit);
    p.setPen(QColor(0xFF, 0xFF, 0xFC));
    p.drawText(box, Qt::AlignCenter, digit);
    p.restore();
}

} // namespace brikkon
