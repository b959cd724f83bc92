#pragma once

#include <QColor>

namespace brikkon {

// Picture i of every block set belongs to the same hue family, so a player
// who learnt the colours of one set can still tell them apart in another,
// and Color Tetris can rely on six clearly different colours.
QColor blockHue(int picture);

// The same colour with its lightness moved towards white (amount > 0) or
// towards black (amount < 0); amount runs from -1 to 1.
QColor shade(const QColor& colour, double amount);

// colour with the given alpha (0..1).
QColor withAlpha(const QColor& colour, double alpha);

} // namespace brikkon
