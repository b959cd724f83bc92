#pragma once

#include "core/GameEffects.h"
#include "shell/SessionView.h"

namespace brikkon {

// A well's screen effects, passed on to the view while the well is the one
// on screen and dropped while it is not.
class ShownWellEffects : public GameEffects {
protected:
    // The view, and whether this well is on it.
    virtual SessionView& View() const = 0;
    virtual bool Shown() const = 0;

    void PlaySound(SoundEvent event) override { Pass(&ScreenEffects::PlaySound, event); }
    void CaptureInput() override { Pass(&ScreenEffects::CaptureInput); }
    void ReleaseInput() override { Pass(&ScreenEffects::ReleaseInput); }
    void GameRunningChanged(bool running) override { Pass(&ScreenEffects::GameRunningChanged, running); }
    void HaltChanged(bool halted) override { Pass(&ScreenEffects::HaltChanged, halted); }
    void ShowLevelBanner(int level) override { Pass(&ScreenEffects::ShowLevelBanner, level); }
    void PlayNextTrack() override { Pass(&ScreenEffects::PlayNextTrack); }
    void ShowSpecialIndicator(bool shown) override { Pass(&ScreenEffects::ShowSpecialIndicator, shown); }
    void CounterCaptionChanged(CounterKind kind) override { Pass(&ScreenEffects::CounterCaptionChanged, kind); }
    void ShowValues() override { Pass(&ScreenEffects::ShowValues); }
    void RefreshValues() override { Pass(&ScreenEffects::RefreshValues); }
    void PreviewChanged() override { Pass(&ScreenEffects::PreviewChanged); }
    void ShowGameOver() override { Pass(&ScreenEffects::ShowGameOver); }
    void WellChanged() override { Pass(&ScreenEffects::WellChanged); }

private:
    template <class... Params, class... Args>
    void Pass(void (ScreenEffects::*effect)(Params...), Args... args)
    {
        if (Shown())
            (View().*effect)(args...);
    }
};

}  // namespace brikkon
