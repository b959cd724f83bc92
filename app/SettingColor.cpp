/*
 * Turns a packed setting into a QColor and back by shifting each channel to its byte, red lowest:
 * 0x0000FF gives pure red.
 */
#include "app/SettingColor.h"

namespace brikkon {

QColor ColorFromSetting(std::uint32_t bgr)
{
    // The masks drop the top byte, so it never affects the colour.
    return QColor(static_cast<int>(bgr & 0xff), static_cast<int>((bgr >> 8) & 0xff),
                  static_cast<int>((bgr >> 16) & 0xff));
}

std::uint32_t SettingFromColor(const QColor& colour)
{
    const std::uint32_t bgr = static_cast<std::uint32_t>(colour.red())
                              | static_cast<std::uint32_t>(colour.green()) << 8
                              | static_cast<std::uint32_t>(colour.blue()) << 16;
    return bgr != 0 ? bgr : 0x010101;
}

QColor LabelColor(std::uint32_t bgr, std::uint32_t design)
{
    return ColorFromSetting(bgr != 0 ? bgr : design);
}

}  // namespace brikkon
