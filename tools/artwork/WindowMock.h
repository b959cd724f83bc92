#pragma once

#include <QImage>

#include <vector>

namespace brikkon {

// A likeness of the game window at `scale` times the design size: the
// background with a 10 x 24 well of blocks, a falling figure, the score
// captions and values, the next figure and the special-figure indicator.
// Used to judge the background with real content on it.
// `blocks` holds the six 64-pixel pictures of a set, `smallBlocks` the
// 16-pixel ones, which a well at scale 1 shows unscaled.
QImage renderWindowMock(const QImage& background, double scale, const std::vector<QImage>& smallBlocks,
                        const std::vector<QImage>& blocks, const QImage& smile);

} // namespace brikkon
