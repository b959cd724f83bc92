/*
 * Draws a label's text with a shadow and outline so that it stands out from a picture. Measuring
 * and painting both go through PaintedFont and the same flags, so TextHeight follows the font that
 * is really drawn.
 */
#include "shell/ShadowLabel.h"

#include "components/FittedFont.h"

#include <QPainter>

#include <array>

namespace brikkon {

ShadowLabel::ShadowLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void ShadowLabel::SetTextColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

QColor ShadowLabel::TextColor() const
{
    return palette().color(QPalette::WindowText);
}

QFont ShadowLabel::PaintedFont() const
{
    // Wrapping can break between words but not inside one, so the widest word decides the fit;
    // without wrapping the whole text must fit.
    const QString widest = wordWrap() ? WidestWord(text(), font()) : text();
    return FittedFont(font(), widest, contentsRect().width());
}

int ShadowLabel::TextHeight() const
{
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    // The 10000-pixel height leaves room for wrapped lines, so the width alone shapes the result.
    return QFontMetrics(PaintedFont()).boundingRect(QRect(0, 0, width(), 10000), flags, text()).height();
}

void ShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(PaintedFont());
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect area = contentsRect();
    const QString caption = text();

    // A one-pixel dark ring gives the glyphs a crisp edge; the offset copy
    // below it lifts the text off the picture.
    painter.setPen(QColor(0, 0, 0, 110));
    // Drawn first, since each later pass paints over the earlier ones: shadow, ring, then the
    // caption in its own colour.
    painter.drawText(area.translated(2, 2), flags, caption);
    painter.setPen(QColor(0, 0, 0, 170));
    constexpr std::array<QPoint, 4> ring = {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)};
    for (const QPoint& offset : ring)
        painter.drawText(area.translated(offset), flags, caption);
    painter.setPen(TextColor());
    painter.drawText(area, flags, caption);
}

}  // namespace brikkon
