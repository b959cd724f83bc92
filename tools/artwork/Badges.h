#pragma once

#include <QImage>

namespace brikkon {

// The 32 x 32 indicator shown while a filler or an eraser falls: a smiling
// face on a transparent ground.
QImage renderSmile();

// The program icon at `size` pixels square: a few blocks falling into a
// stack on a rounded night-blue tile. Drawn on a grid of whole pixels at
// every size, so that it stays readable at 32.
QImage renderIcon(int size);

} // namespace brikkon
