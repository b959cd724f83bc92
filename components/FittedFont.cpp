/*
 * Fits text to a width by measuring it again at each smaller pixel size, and finds the word that
 * needs the most room when a text wraps.
 */
#include "components/FittedFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace brikkon {

QFont FittedFont(QFont font, const QString& text, int width)
{
    if (QFontMetrics(font).horizontalAdvance(text) <= width)
        return font;
    // Point sizes become pixel sizes here, so that each step is one pixel.
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= MinFittedPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            break;
    }
    // Reached with the smallest size even if the text is still too wide there.
    return font;
}

QString WidestWord(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QString widest;
    // Of equally wide words the first stays; a blank text gives an empty string.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > metrics.horizontalAdvance(widest))
            widest = word;
    return widest;
}

}  // namespace brikkon
