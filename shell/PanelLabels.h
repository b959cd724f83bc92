#pragma once

#include "shell/FieldLayout.h"

#include <QColor>
#include <QFont>

#include <array>
#include <cstdint>

class QWidget;

namespace brikkon {

class ShadowLabel;

// The seven labels of the score panel and the next-figure window: yellow
// bold captions and red values, placed by the design layout.
class PanelLabels {
public:
    explicit PanelLabels(QWidget* surface);

    // The captions' and values' font: 16 pixels at the design size, grown
    // with the layout (ScaledFontPixels).
    void SetFontScale(const DesignScale& scale);
    // Places the six score labels in the panel frame and the caption of the
    // next-figure window above its frame. Call after the font is set.
    void Place(const DesignScale& scale, const Rect& scoreFrame, const Rect& nextFrame);

    void SetCaptionColor(const QColor& colour);  // the four captions
    void SetValueColor(const QColor& colour);    // the three values
    void ShowValues();
    void SetValues(std::uint32_t score, int level, std::int32_t toGo);

    // Index order of the score panel: caption, value, caption, value ...
    std::array<ShadowLabel*, 6> ScoreLabels() const { return {ScoresLbl, Label2, LevelLbl, Label4, LinesBlocksLbl, Label6}; }

    ShadowLabel* ScoresLbl;
    ShadowLabel* Label2;
    ShadowLabel* LevelLbl;
    ShadowLabel* Label4;
    ShadowLabel* LinesBlocksLbl;
    ShadowLabel* Label6;
    ShadowLabel* NextLbl;

    static const QColor DesignCaptionColor;
    static const QColor DesignValueColor;
};

// The banners and captions use Verdana, or the nearest sans serif at hand.
QFont PanelFont(int pixelSize);
// A font size of the design grown with the layout: by the smaller of the two
// scale factors, so that a text which fits its box at the design size fits
// it at every size.
int ScaledFontPixels(int designPixels, const DesignScale& scale);

}  // namespace brikkon
