#include "tools/artwork/Palette.h"

#include <algorithm>
#include <array>

namespace brikkon {

QColor blockHue(int picture)
{
    // Red, golden yellow, green, cyan, blue, magenta: spaced round the colour
    // wheel so that neighbours differ in hue and yellow/cyan also in lightness.
    static constexpr std::array<QRgb, 6> hues = {
        0xE0262B, 0xF5B800, 0x2FBF3B, 0x10C6CC, 0x2C4CE8, 0xC232D8,
    };
    const int index = std::clamp(picture, 1, 6) - 1;
    return QColor(hues[static_cast<size_t>(index)]);
}

QColor shade(const QColor& colour, double amount)
{
    const QColor target = amount >= 0 ? QColor(Qt::white) : QColor(Qt::black);
    const double t = std::clamp(amount < 0 ? -amount : amount, 0.0, 1.0);
    auto mix = [t](int from, int to) { return static_cast<int>(from + (to - from) * t + 0.5); };
    return QColor(mix(colour.red(), target.red()), mix(colour.green(), target.green()),
                  mix(colour.blue(), target.blue()), colour.alpha());
}

QColor withAlpha(const QColor& colour, double alpha)
{
    QColor result = colour;
    result.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return result;
}

} // namespace brikkon
