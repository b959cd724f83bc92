/*
 * Creates the labels of the score panel and the next-figure window on one surface, then restyles
 * and fills them on request. Place() takes heights from the font that SetFontScale() set, so a
 * change of scale needs both calls in that order. Captions and values are coloured as separate
 * groups.
 */
#include "shell/PanelLabels.h"

#include "app/SettingColor.h"
#include "shell/ShadowLabel.h"

#include <QFont>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brikkon {

// The qualifier is needed: unqualified, the name would find the member being initialised.
const QColor PanelLabels::DesignCaptionColor = ColorFromSetting(brikkon::DesignCaptionColor);
const QColor PanelLabels::DesignValueColor = ColorFromSetting(brikkon::DesignValueColor);

QFont PanelFont(int pixelSize)
{
    QFont font;
    font.setFamilies({u"Verdana"_s, u"DejaVu Sans"_s});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

int ScaledFontPixels(int designPixels, const DesignScale& scale)
{
    // With scales 2.0 and 1.5, a 16 pixel font becomes 16 * 1.5 = 24.
    return RoundHalfEven(static_cast<float>(designPixels) * std::min(scale.Sx(), scale.Sy()));
}

PanelLabels::PanelLabels(QWidget* surface)
{
    const auto make = [surface](const QString& text, const QColor& colour) {
        auto* label = new ShadowLabel(surface);
        label->setText(text);
        label->SetTextColor(colour);
        return label;
    };
    ScoresLbl = make(u"Score"_s, DesignCaptionColor);
    Label2 = make(u"0"_s, DesignValueColor);
    LevelLbl = make(u"Level"_s, DesignCaptionColor);
    Label4 = make(u"0"_s, DesignValueColor);
    LinesBlocksLbl = make(u"Lines"_s, DesignCaptionColor);
    Label6 = make(u"0"_s, DesignValueColor);
    NextLbl = make(u"Next"_s, DesignCaptionColor);
    NextLbl->setWordWrap(true);
    // Comes last because it dereferences all seven labels.
    SetFontScale(DesignScale());
}

void PanelLabels::SetFontScale(const DesignScale& scale)
{
    const QFont font = PanelFont(ScaledFontPixels(16, scale));
    for (ShadowLabel* label : ScoreLabels())
        label->setFont(font);
    NextLbl->setFont(font);
}

void PanelLabels::Place(const DesignScale& scale, const Rect& scoreFrame, const Rect& nextFrame)
{
    const auto labels = ScoreLabels();
    for (int i = 0; i < 6; ++i) {
        const Rect r = ScoreLabelRect(scale, scoreFrame, i);
        ShadowLabel* label = labels[static_cast<std::size_t>(i)];
        // The label is as tall as a line of its font; the height in r is not used.
        label->setGeometry(r.Left, r.Top, r.Width, label->fontMetrics().height());
    }
    // The caption wraps, so its height depends on its width: this call sets the width with a
    // provisional height of 1, and the next one uses the text height measured at that width.
    NextLbl->setGeometry(ToQRect(NextLabelRect(nextFrame, 1)));
    NextLbl->setGeometry(ToQRect(NextLabelRect(nextFrame, NextLbl->TextHeight())));
}

void PanelLabels::SetCaptionColor(const QColor& colour)
{
    for (ShadowLabel* label : {ScoresLbl, LevelLbl, LinesBlocksLbl, NextLbl})
        label->SetTextColor(colour);
}

void PanelLabels::SetValueColor(const QColor& colour)
{
    for (ShadowLabel* label : {Label2, Label4, Label6})
        label->SetTextColor(colour);
}

void PanelLabels::ShowValues()
{
    for (ShadowLabel* label : {Label2, Label4, Label6})
        label->show();
}

void PanelLabels::SetValues(std::uint32_t score, int level, std::int32_t toGo)
{
    // Only the texts change; hidden values stay hidden until ShowValues().
    Label2->setText(QString::number(score));
    Label4->setText(QString::number(level));
    Label6->setText(QString::number(toGo));
}

}  // namespace brikkon
