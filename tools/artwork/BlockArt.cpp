/*
 * Renders one block picture: fills an opaque square, scales the painter to the 16-unit grid and
 * hands it to the style function that the set number selects.
 */
#include "tools/artwork/BlockArt.h"

#include "tools/artwork/BlockStyles.h"
#include "tools/artwork/Palette.h"

#include <QPainter>

#include <array>

namespace brikkon {

QImage renderBlock(int set, int picture, int size)
{
    using Style = void (*)(const BlockCanvas&);
    // The position here is the set number, used directly as the index: 3 is dice, and callers must
    // stay within 0 to 6.
    static constexpr std::array<Style, kBlockSetCount> styles = {
        paintBlocksStyle, paintPlanesStyle, paintKineticsStyle, paintDiceStyle,
        paintWildStyle,   paintNumeralsStyle, paintPlasmaStyle,
    };
    // An opaque ground under every style: the cell shows the picture as it is.
    QImage image(size, size, QImage::Format_RGB32);
    const QColor hue = blockHue(picture);
    image.fill(shade(hue, -0.6));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(Qt::NoPen);
    styles[static_cast<size_t>(set)](BlockCanvas{painter, hue, picture, size});
    painter.end();
    return image;
}

} // namespace brikkon
