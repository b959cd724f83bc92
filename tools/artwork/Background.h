#pragma once

#include <QImage>

namespace brikkon {

// The built-in background at `scale` times the 634 x 436 design size
// (1 for the normal picture, 2 for the one used in large windows).
QImage renderBackground(int scale);

} // namespace brikkon
