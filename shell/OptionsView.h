#pragma once

#include "app/TOptions.h"

namespace brikkon {

class BackgroundChoice;
class BackgroundView;
class BlockImageList;
class GameSession;
class MainMenu;
class PanelLabels;
class WellScreen;

// The screen's side of the options: menu check marks, label colours, the
// frames, the background, the block pictures and the well's settings
// follow every setter.
class OptionsView : public OptionsListener {
public:
    // The controls the options reach, lent by the window.
    struct Controls {
        MainMenu& Menu;
        PanelLabels& Panel;
        BackgroundView& Background;
        BlockImageList& ImageList;
        WellScreen& Screen;
    };

    OptionsView(Controls controls, GameSession& session, BackgroundChoice& background);

    void DifficultyChanged(std::uint8_t difficulty) override;
    void StartLevelChanged(std::uint8_t level) override;
    void ShowNextFigureChanged(bool show) override;
    void TetrisTypeChanged(std::uint8_t variant) override;
    void ShowBordersChanged(bool show) override;
    void ShowLandingPlaceChanged(bool show) override;
    void TextColorChanged(std::uint32_t colour) override;
    void ScoreColorChanged(std::uint32_t colour) override;
    void BackgroundPictureChanged(const QString& path) override;
    void BlockSetChanged(std::uint8_t set) override;

private:
    Controls c_;
    GameSession& session_;
    BackgroundChoice& background_;
};

}  // namespace brikkon
