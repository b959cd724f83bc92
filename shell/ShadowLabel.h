#pragma once

#include <QLabel>

namespace brikkon {

// A transparent text label drawn with a thin dark outline and a soft drop
// shadow, so that yellow and red texts stay readable on any background
// picture. Colour, font, alignment and word wrap are those of a QLabel.
class ShadowLabel : public QLabel {
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    void SetTextColor(const QColor& colour);
    QColor TextColor() const;

    // The font the text is drawn in: the label's own, made smaller where the
    // text (or, with word wrap, its widest word) would not fit the width.
    QFont PaintedFont() const;
    // The height the text needs at the current width, for labels that size
    // themselves to their text.
    int TextHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace brikkon
