#pragma once

#include <QColor>

#include <cstdint>

namespace brikkon {

// Colours are stored as 0x00BBGGRR, the byte order the settings file has
// always used.
QColor ColorFromSetting(std::uint32_t bgr);
std::uint32_t SettingFromColor(const QColor& colour);

}  // namespace brikkon
