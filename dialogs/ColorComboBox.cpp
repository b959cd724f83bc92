/*
 * Fills a combo box with fixed colours, each entry carrying its settings value as item data, and
 * translates between such values and the selection. SetColor finds an entry by that data and
 * appends one when there is none; Color reads the data of the current entry back. The list holds
 * at most one appended entry, in the last place, because SetColor drops the former one first.
 */
#include "dialogs/ColorComboBox.h"

#include "app/SettingColor.h"
#include "lang/MessageTable.h"

#include <QPainter>
#include <QPixmap>

#include <array>

using namespace Qt::StringLiterals;

namespace brikkon {
namespace {

struct NamedColor {
    MessageId name;
    int r, g, b;
};

// The left column of the classic table top to bottom, then the right one.
constexpr std::array<NamedColor, ColorComboBox::StandardCount> Standard{{
    {MessageId::ColorBlack, 0, 0, 0},         {MessageId::ColorMaroon, 128, 0, 0},
    {MessageId::ColorGreen, 0, 128, 0},       {MessageId::ColorOlive, 128, 128, 0},
    {MessageId::ColorNavy, 0, 0, 128},        {MessageId::ColorPurple, 128, 0, 128},
    {MessageId::ColorTeal, 0, 128, 128},      {MessageId::ColorGray, 128, 128, 128},
    {MessageId::ColorSilver, 192, 192, 192},  {MessageId::ColorRed, 255, 0, 0},
    {MessageId::ColorLime, 0, 255, 0},        {MessageId::ColorYellow, 255, 255, 0},
    {MessageId::ColorBlue, 0, 0, 255},        {MessageId::ColorFuchsia, 255, 0, 255},
    {MessageId::ColorAqua, 0, 255, 255},      {MessageId::ColorWhite, 255, 255, 255},
}};

QIcon Swatch(const QColor& colour)
{
    QPixmap swatch(22, 14);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(colour);
    // A one-pixel outline reaches one pixel beyond the given width and height, so 21 by 13 fills
    // the 22 by 14 pixmap exactly.
    painter.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    return QIcon(swatch);
}

}  // namespace

ColorComboBox::ColorComboBox(const MessageTable& messages, std::uint32_t design, QWidget* parent)
    : QComboBox(parent)
    , design_(design)
{
    setIconSize(QSize(22, 14));
    // Qt makes the first item added to an empty list current, so Black is selected until SetColor
    // is called.
    for (const NamedColor& c : Standard) {
        const QColor colour(c.r, c.g, c.b);
        addItem(Swatch(colour), messages[c.name], QVariant::fromValue(SettingFromColor(colour)));
    }
}

void ColorComboBox::SetColor(std::uint32_t colour)
{
    if (colour == 0)
        colour = design_;
    int index = findData(QVariant::fromValue(colour));
    if (index < 0) {
        // If the entry removed here is the selected one, Qt moves the selection to a neighbour, so
        // listeners can see an interim colour before setCurrentIndex below.
        while (count() > StandardCount)
            removeItem(count() - 1);
        const QColor c = ColorFromSetting(colour);
        // The value 0x00C0B0A0 has red A0, green B0 and blue C0, so its entry reads #A0B0C0.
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
