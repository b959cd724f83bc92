#pragma once

#include "core/ManualTimer.h"
#include "core/Replay.h"
#include "shell/PlayClock.h"
#include "shell/ShownWellEffects.h"

#include <functional>
#include <memory>

namespace brikkon {

class ReplayPlayback;
class SessionView;
class TGlass;

// A replay watched on a well of its own, set up as the recorded game began
// and stepped by the replay at its pace; the well's own timers never tick.
// Its screen effects reach the view as the player's game's would, without
// the input capture and the music; its result is somebody's old one and
// never enters the best scores. The player's well is not touched.
class WatchSession final : private ShownWellEffects {
public:
    // `clearPause` runs when the replay's game ends (the pause ends with a
    // game); `ended` once, when the events ran out or the replay broke.
    WatchSession(SessionView& view, Replay replay, PlayClock::Source now, std::function<void()> clearPause,
                 std::function<void()> ended);
    ~WatchSession() override;

    // False when the replay's start cannot be set up.
    bool Start();
    const TGlass& Glass() const { return *glass_; }
    bool Playing() const;
    // The player's pause or the silent hold: the replay's pace stops.
    void SetPaused(bool paused);
    ReplayPlayback& Playback() { return *playback_; }
    const ReplayPlayback& Playback() const { return *playback_; }
    // Ends the replay's game where it is, as a replay: the verdict's end
    // when it stopped short, or the player leaving it (then without a sound).
    void EndGame(bool audible);

private:
    // --- GameEffects ---
    // A replay never asks: it ends when its events do.
    bool ConfirmStop() override { return false; }
    bool EnterBestScore(std::uint32_t, Variant) override { return false; }
    void ClearPause() override { clearPause_(); }
    SessionView& View() const override { return view_; }
    bool Shown() const override { return live_; }
    void PlaySound(SoundEvent event) override
    {
        if (!silent_)
            ShownWellEffects::PlaySound(event);
    }
    // A replay leaves the pointer, the joystick and the player's music alone,
    // and its well never waits.
    void CaptureInput() override {}
    void PlayNextTrack() override {}
    void HaltChanged(bool) override {}

    SessionView& view_;
    std::function<void()> clearPause_;
    // In this order, so that the pace goes before the well it steps and the
    // well before its timers.
    ManualTimerFactory timers_;
    std::unique_ptr<TGlass> glass_;
    std::unique_ptr<ReplayPlayback> playback_;
    // Effects reach the screen from the start on: the well's making is
    // no event of the replay.
    bool live_ = false;
    // While the player leaves a replay: its end is heard no more.
    bool silent_ = false;
};

}  // namespace brikkon
