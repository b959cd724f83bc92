#include "shell/OptionsView.h"

#include "app/SettingColor.h"
#include "core/TGlass.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"
#include "shell/TMainForm.h"

#include <QAction>

namespace brikkon {

OptionsView::OptionsView(TMainForm& form)
    : form_(form)
{
}

void OptionsView::DifficultyChanged(std::uint8_t difficulty)
{
    form_.Menu->CheckDifficulty(difficulty);
    form_.UpdateGameSettings();
}

void OptionsView::StartLevelChanged(std::uint8_t level)
{
    form_.Menu->CheckStartLevel(level);
    form_.UpdateGameSettings();
}

void OptionsView::ShowNextFigureChanged(bool show)
{
    form_.Menu->NextFigureMenuItem->setChecked(show);
    form_.UpdateGameSettings();
}

void OptionsView::TetrisTypeChanged(std::uint8_t variant)
{
    form_.Menu->CheckVariant(variant);
    if (form_.HasGlass())
        form_.Glass().SetVariant(VariantFromNumber(variant));
}

void OptionsView::ShowBordersChanged(bool show)
{
    form_.Background->SetShowBorders(show);
    if (form_.Field)
        form_.Field->SetShowBorder(show);
}

void OptionsView::TextColorChanged(std::uint32_t colour)
{
    const QColor c = ColorFromSetting(colour);
    form_.Panel->SetCaptionColor(c);
    for (ShadowLabel* label : {form_.lblPause, form_.lblGameOver, form_.lblNextLevel})
        label->SetTextColor(c);
}

void OptionsView::ScoreColorChanged(std::uint32_t colour)
{
    form_.Panel->SetValueColor(ColorFromSetting(colour));
}

void OptionsView::BackgroundPictureChanged(const QString& path)
{
    form_.ShowBackground(path);
}

void OptionsView::BlockSetChanged(std::uint8_t set)
{
    form_.ImageList.SetBlockSet(set);
    form_.UpdateGameSettings();
    if (form_.Field)
        form_.Field->update();
    form_.Background->PreviewChanged();
}

}  // namespace brikkon
