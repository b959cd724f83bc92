#pragma once

#include <QComboBox>

#include <cstdint>

namespace brikkon {

// A list of the sixteen standard colours, each a swatch with its name.
// Colours are 0x00BBGGRR, as the settings keep them.
class ColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorComboBox(QWidget* parent = nullptr);

    // Selects the colour; one outside the sixteen gets an entry of its own
    // at the end of the list, named by its hexadecimal RGB value.
    void SetColor(std::uint32_t colour);
    std::uint32_t Color() const;

    static constexpr int StandardCount = 16;
};

}  // namespace brikkon
