#pragma once

#include <QImage>

namespace brikkon {

// The picture in at most 256 colours: a palette chosen by median cut over
// the picture's own colours, the pixels dithered onto it (Floyd-Steinberg),
// so that soft gradients stay soft in an 8-bit BMP or a GIF.
QImage toIndexed8(const QImage& picture);

// Writes an 8-bit picture as a GIF (87a, one image, LZW as the format
// prescribes). Qt reads GIF but does not write it.
bool writeGif(const QImage& indexed, const QString& path);

} // namespace brikkon
