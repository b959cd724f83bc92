#include "dialogs/ColorComboBox.h"

#include "app/SettingColor.h"

#include <QPainter>
#include <QPixmap>

#include <array>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

struct NamedColor {
    const char* name;
    int r, g, b;
};

// The left column of the classic table top to bottom, then the right one.
constexpr std::array<NamedColor, ColorComboBox::StandardCount> Standard{{
    {"Black", 0, 0, 0},       {"Maroon", 128, 0, 0},   {"Green", 0, 128, 0},   {"Olive", 128, 128, 0},
    {"Navy", 0, 0, 128},      {"Purple", 128, 0, 128}, {"Teal", 0, 128, 128},  {"Gray", 128, 128, 128},
    {"Silver", 192, 192, 192}, {"Red", 255, 0, 0},     {"Lime", 0, 255, 0},    {"Yellow", 255, 255, 0},
    {"Blue", 0, 0, 255},      {"Fuchsia", 255, 0, 255}, {"Aqua", 0, 255, 255}, {"White", 255, 255, 255},
}};

QIcon Swatch(const QColor& colour)
{
    QPixmap swatch(22, 14);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(colour);
    painter.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    return QIcon(swatch);
}

}  // namespace

ColorComboBox::ColorComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setIconSize(QSize(22, 14));
    for (const NamedColor& c : Standard) {
        const QColor colour(c.r, c.g, c.b);
        addItem(Swatch(colour), QString::fromLatin1(c.name), QVariant::fromValue(SettingFromColor(colour)));
    }
}

void ColorComboBox::SetColor(std::uint32_t colour)
{
    int index = findData(QVariant::fromValue(colour));
    if (index < 0) {
        while (count() > StandardCount)
            removeItem(count() - 1);
        const QColor c = ColorFromSetting(colour);
        addItem(Swatch(c), c.name(QColor::HexRgb).toUpper(), QVariant::fromValue(colour));
        index = count() - 1;
    }
    setCurrentIndex(index);
}

std::uint32_t ColorComboBox::Color() const
{
    return currentData().value<std::uint32_t>();
}

}  // namespace brikkon
