#pragma once

#include <QImage>

namespace brikkon {

inline constexpr int kBlockSetCount = 7;
inline constexpr int kPicturesPerSet = 6;

// Picture `picture` (1..6) of block set `set` (0..6), painted for a square of
// `size` pixels. The design grid is 16 units wide and 16 units map to whole
// pixels at 16 and 64, so the small pictures stay crisp and the large ones
// show the same drawing in finer detail. Every pixel is opaque: the game
// stretches the picture over the whole cell.
QImage renderBlock(int set, int picture, int size);

} // namespace brikkon
