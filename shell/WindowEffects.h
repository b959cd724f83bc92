#pragma once

#include "shell/GameSession.h"

#include <memory>

class QLabel;

namespace brikkon {

class BackgroundView;
class MainMenu;
class PanelLabels;
class PlayerInput;
class ShadowLabel;
class TMainForm;

// What the game does to the window: sounds, menus, labels, banners, input
// capture, repaints and the steps of a new best score.
class WindowEffects : public SessionView {
public:
    // The controls the game's effects reach, lent by the window.
    struct Controls {
        MainMenu& Menu;
        PanelLabels& Panel;
        BackgroundView& Background;
        PlayerInput& Input;
        QLabel& SmileI;
    };

    WindowEffects(TMainForm& form, Controls controls);
    ~WindowEffects() override;

    void ShowPauseBanner(bool shown) override;
    void HideGameOver() override;
    void Trace(const char* what, int value) const override;
    BestScoreUi& BestScoreSteps() override { return *bestScores_; }
    void WatchingChanged(const QString& banner) override;
    void ShowNote(const QString& text) override;

    void PlaySound(SoundEvent event) override;
    void CaptureInput() override;
    void ReleaseInput() override;
    void GameRunningChanged(bool running) override;
    void HaltChanged(bool halted) override;
    void ShowLevelBanner(int level) override;
    void PlayNextTrack() override;
    void ShowSpecialIndicator(bool shown) override;
    void CounterCaptionChanged(CounterKind kind) override;
    void ShowValues() override;
    void RefreshValues() override;
    void PreviewChanged() override;
    void ShowGameOver() override;
    void WellChanged() override;

private:
    TMainForm& form_;
    Controls controls_;
    std::unique_ptr<BestScoreUi> bestScores_;
};

}  // namespace brikkon
