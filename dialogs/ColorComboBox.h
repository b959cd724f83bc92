#pragma once

#include <QComboBox>

#include <cstdint>

namespace brikkon {

class MessageTable;

// A list of the sixteen standard colours, each a swatch with its name in
// the language of messages. Colours are 0x00BBGGRR, as the settings keep
// them; `design` is the colour a stored 0 leaves the label in.
class ColorComboBox : public QComboBox {
    Q_OBJECT
public:
    ColorComboBox(const MessageTable& messages, std::uint32_t design, QWidget* parent = nullptr);

    // Selects the colour, 0 as the design colour; one outside the sixteen
    // gets an entry of its own at the end of the list, named by its
    // hexadecimal RGB value.
    void SetColor(std::uint32_t colour);
    std::uint32_t Color() const;

    static constexpr int StandardCount = 16;

private:
    std::uint32_t design_;
};

}  // namespace brikkon
