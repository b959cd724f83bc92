#pragma once

#include <QColor>

#include <cstdint>

namespace brikkon {

// Colours are stored as 0x00BBGGRR, the byte order the settings file has
// always used.
QColor ColorFromSetting(std::uint32_t bgr);
// Black is kept as 0x010101: a stored 0, the value both label colours start
// with, stands for the label's design colour.
std::uint32_t SettingFromColor(const QColor& colour);

// The labels' design colours as settings: yellow captions, red values.
inline constexpr std::uint32_t DesignCaptionColor = 0x00FFFF;
inline constexpr std::uint32_t DesignValueColor = 0x0000FF;

// The colour a label shows for its setting: the design colour for 0.
QColor LabelColor(std::uint32_t bgr, std::uint32_t design);

}  // namespace brikkon
