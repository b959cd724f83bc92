#pragma once

#include "app/TOptions.h"

#include <array>

namespace brikkon {

class BackgroundView;
class BlockImageList;
class GameSession;
class MainMenu;
class PanelLabels;
class ShadowLabel;
class TMainForm;

// The screen's side of the options: menu check marks, label colours, the
// frames, the background, the block pictures and the field's settings
// follow every setter.
class OptionsView : public OptionsListener {
public:
    // The controls the options reach, lent by the window.
    struct Controls {
        MainMenu& Menu;
        PanelLabels& Panel;
        BackgroundView& Background;
        BlockImageList& ImageList;
        std::array<ShadowLabel*, 4> Banners;
    };

    OptionsView(TMainForm& form, GameSession& session, Controls controls);

    void DifficultyChanged(std::uint8_t difficulty) override;
    void StartLevelChanged(std::uint8_t level) override;
    void ShowNextFigureChanged(bool show) override;
    void TetrisTypeChanged(std::uint8_t variant) override;
    void ShowBordersChanged(bool show) override;
    void TextColorChanged(std::uint32_t colour) override;
    void ScoreColorChanged(std::uint32_t colour) override;
    void BackgroundPictureChanged(const QString& path) override;
    void BlockSetChanged(std::uint8_t set) override;

private:
    TMainForm& form_;
    GameSession& session_;
    Controls controls_;
};

}  // namespace brikkon
