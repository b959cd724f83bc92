/*
 * Carries each changed option to the controls that show it and, where play depends on it, to the
 * game session. The menu is updated before the session is told. Border, landing-place and colour
 * changes go straight to the widgets, without the session.
 */
#include "shell/OptionsView.h"

#include "app/BlockImageList.h"
#include "app/SettingColor.h"
#include "shell/BackgroundChoice.h"
#include "shell/BackgroundView.h"
#include "shell/GameSession.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ShadowLabel.h"
#include "shell/WellScreen.h"

#include <QAction>

namespace brikkon {

// Controls is copied but holds references, so the controls, the session and the background must
// outlive this view.
OptionsView::OptionsView(Controls controls, GameSession& session, BackgroundChoice& background)
    : c_(controls)
    , session_(session)
    , background_(background)
{
}

void OptionsView::DifficultyChanged(std::uint8_t difficulty)
{
    c_.Menu.CheckDifficulty(difficulty);
    session_.ApplySettings();
}

void OptionsView::StartLevelChanged(std::uint8_t level)
{
    c_.Menu.CheckStartLevel(level);
    session_.ApplySettings();
}

void OptionsView::ShowNextFigureChanged(bool show)
{
    // setChecked() does not emit triggered, so a command connected to that signal is not run again
    // from here.
    c_.Menu.NextFigureMenuItem->setChecked(show);
    session_.ApplySettings();
}

void OptionsView::TetrisTypeChanged(std::uint8_t variant)
{
    const Variant chosen = VariantFromNumber(variant);
    c_.Menu.CheckVariant(chosen);
    session_.SetVariant(chosen);
}

void OptionsView::ShowBordersChanged(bool show)
{
    c_.Background.SetShowBorders(show);
    c_.Screen.SetShowBorder(show);
}

void OptionsView::ShowLandingPlaceChanged(bool show)
{
    c_.Menu.LandingPlaceMenuItem->setChecked(show);
    c_.Screen.SetShowLandingPlace(show);
}

void OptionsView::TextColorChanged(std::uint32_t colour)
{
    const QColor c = LabelColor(colour, DesignCaptionColor);
    c_.Panel.SetCaptionColor(c);
    // The well's banners share the caption colour; the values have their own setter.
    for (ShadowLabel* label : c_.Screen.Banners())
        label->SetTextColor(c);
}

void OptionsView::ScoreColorChanged(std::uint32_t colour)
{
    c_.Panel.SetValueColor(LabelColor(colour, DesignValueColor));
}

void OptionsView::BackgroundPictureChanged(const QString& path)
{
    background_.Show(path);
}

void OptionsView::BlockSetChanged(std::uint8_t set)
{
    // The image list switches first, so that the repaint and the preview update below find the new
    // set.
    c_.ImageList.SetBlockSet(set);
    session_.ApplySettings();
    c_.Screen.Repaint();
    c_.Background.PreviewChanged();
}

}  // namespace brikkon
