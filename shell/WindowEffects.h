#pragma once

#include "core/GameEffects.h"

namespace brikkon {

class TMainForm;

// What the game does to the window: sounds, questions, menus, labels,
// banners and repaints.
class WindowEffects : public GameEffects {
public:
    explicit WindowEffects(TMainForm& form);

    void PlaySound(SoundEvent event) override;
    bool ConfirmStop() override;
    bool EnterBestScore(uint32_t score, int variant) override;
    void CaptureInput() override;
    void ReleaseInput() override;
    void GameRunningChanged(bool running) override;
    void ClearPause() override;
    void HaltChanged(bool halted) override;
    void ShowLevelBanner(int level) override;
    void PlayNextTrack() override;
    void ShowSpecialIndicator(bool shown) override;
    void CounterCaptionChanged(CounterKind kind) override;
    void ShowValues(bool shown) override;
    void RefreshValues() override;
    void PreviewChanged() override;
    void ShowGameOver() override;
    void WellChanged() override;

private:
    TMainForm& form_;
};

}  // namespace brikkon
