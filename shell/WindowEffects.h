/*
 * Carries out the session's requests on the window: calls made through SessionView reach the
 * widgets, sound, texts, tracer and best-score steps lent at construction. Both bundles hold
 * references, so this object owns none of them and the lenders must outlive it. Besides those
 * references it keeps a pointer to a glass and an optional player move between calls.
 */
#pragma once

#include "shell/FieldView.h"
#include "shell/SessionView.h"

#include <optional>

class QLabel;

namespace brikkon {

class BackgroundView;
class BestScoreUi;
class MainMenu;
class MessageTable;
class PanelLabels;
class PlayerInput;
class Tracer;
class WellScreen;
class WindowSound;

// What the game does to the window: sounds, menus, labels, banners, input
// capture, repaints and the steps of a new best score.
class WindowEffects : public SessionView {
public:
    // The controls the game's effects reach, lent by the window.
    struct Controls {
        WellScreen& Screen;
        MainMenu& Menu;
        PanelLabels& Panel;
        BackgroundView& Background;
        PlayerInput& Input;
        QLabel& SmileI;
    };
    // And the services.
    struct Services {
        WindowSound& Sound;
        const MessageTable& Texts;
        const Tracer& Trace;
        BestScoreUi& BestScores;
    };

    // Both bundles are passed by value, but copying one copies its references: the caller may pass
    // temporaries, while the objects they refer to must stay alive.
    WindowEffects(Controls controls, Services services);
    ~WindowEffects() override;

    void ShowWell(const TGlass& glass) override;
    void ShowPauseBanner(bool shown) override;
    void HideGameOver() override;
    void Trace(TraceKey key, int value) const override;
    BestScoreUi& BestScoreSteps() override { return s_.BestScores; }
    void WatchingChanged(const QString& banner) override;
    void ShowNote(const QString& text) override;
    void BeginPlayerMove(bool figureOnly) override;
    bool EndPlayerMove() override;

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
    Controls c_;
    Services s_;
    // Null until there is a glass to point to; it is not owned and must outlive its use here.
    const TGlass* shown_ = nullptr;
    // Empty while no move is held.
    std::optional<FieldView::PlayerMove> move_;
};

}  // namespace brikkon
