#include "shell/OptionsView.h"

#include "app/BlockImageList.h"
#include "app/SettingColor.h"
#include "core/TGlass.h"
#include "shell/BackgroundView.h"
#include "shell/GameSession.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"
#include "shell/TMainForm.h"

#include <QAction>

namespace brikkon {

OptionsView::OptionsView(TMainForm& form, GameSession& session, Controls controls)
    : form_(form)
    , session_(session)
    , controls_(controls)
{
}

void OptionsView::DifficultyChanged(std::uint8_t difficulty)
{
    controls_.Menu.CheckDifficulty(difficulty);
    form_.UpdateGameSettings();
}

void OptionsView::StartLevelChanged(std::uint8_t level)
{
    controls_.Menu.CheckStartLevel(level);
    form_.UpdateGameSettings();
}

void OptionsView::ShowNextFigureChanged(bool show)
{
    controls_.Menu.NextFigureMenuItem->setChecked(show);
    form_.UpdateGameSettings();
}

void OptionsView::TetrisTypeChanged(std::uint8_t variant)
{
    controls_.Menu.CheckVariant(VariantFromNumber(variant));
    if (session_.HasWell() && !session_.Watching())
        session_.Glass().SetVariant(VariantFromNumber(variant));
}

void OptionsView::ShowBordersChanged(bool show)
{
    controls_.Background.SetShowBorders(show);
    form_.SetWellBorder(show);
}

void OptionsView::TextColorChanged(std::uint32_t colour)
{
    const QColor c = LabelColor(colour, DesignCaptionColor);
    controls_.Panel.SetCaptionColor(c);
    for (ShadowLabel* label : controls_.Banners)
        label->SetTextColor(c);
}

void OptionsView::ScoreColorChanged(std::uint32_t colour)
{
    controls_.Panel.SetValueColor(LabelColor(colour, DesignValueColor));
}

void OptionsView::BackgroundPictureChanged(const QString& path)
{
    form_.ShowBackground(path);
}

void OptionsView::BlockSetChanged(std::uint8_t set)
{
    controls_.ImageList.SetBlockSet(set);
    form_.UpdateGameSettings();
    form_.RepaintWell();
    controls_.Background.PreviewChanged();
}

}  // namespace brikkon
