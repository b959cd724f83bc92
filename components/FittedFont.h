#pragma once

#include <QFont>
#include <QString>

namespace brikkon {

// The font in which `text` fits `width` pixels: `font` itself when it fits
// already, else the same font at the largest smaller pixel size that fits,
// down to MinFittedPixels. A translated caption shrinks in its own box
// instead of being cut.
QFont FittedFont(QFont font, const QString& text, int width);

inline constexpr int MinFittedPixels = 6;

// The widest word of a text that may wrap at its spaces.
QString WidestWord(const QString& text, const QFont& font);

}  // namespace brikkon
