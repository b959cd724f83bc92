#pragma once

#include "core/RemovalReport.h"
#include "core/Variant.h"

#include <cstdint>

namespace brikkon {

enum class SoundEvent { Drop, Shot, Turn, Removal, LevelUp, GameOver };

// What the game shows and plays, in the order the rules produce it. Every
// method does nothing by default.
class ScreenEffects {
public:
    virtual ~ScreenEffects() = default;

    virtual void PlaySound(SoundEvent) {}

    // Input capture at game start and its release at game over.
    virtual void CaptureInput() {}
    virtual void ReleaseInput() {}

    // Menus of a running game (true) or of no game (false).
    virtual void GameRunningChanged(bool /*running*/) {}
    // The fall and the player's actions were suspended (true) or resumed.
    virtual void HaltChanged(bool /*halted*/) {}

    virtual void ShowLevelBanner(int /*level*/) {}
    virtual void PlayNextTrack() {}
    // The special-figure indicator.
    virtual void ShowSpecialIndicator(bool /*shown*/) {}
    virtual void CounterCaptionChanged(CounterKind) {}
    // The three value labels of the score panel.
    virtual void ShowValues() {}
    // Score, level and counter changed; read them from the well's scores.
    virtual void RefreshValues() {}
    // The preview figure was built or destroyed; read it from the next window.
    virtual void PreviewChanged() {}
    virtual void ShowGameOver() {}
    // Something in the well changed: repaint.
    virtual void WellChanged() {}
    // Rows or runs were just removed: the statistics count full rows, a
    // versus match sends garbage for them.
    virtual void RemovalMade(const RemovalReport&) {}
};

// Everything that leaves the game core goes through here: the screen's
// effects and the questions that decide how a game ends. The game session
// implements it; tests record the calls.
class GameEffects : public ScreenEffects {
public:
    // The player's stop question "Stop playing?". The implementation pauses
    // the game itself before asking and, on a refusal, restores the pause
    // state the player had. True means Yes.
    virtual bool ConfirmStop() = 0;
    // Hands a finished game's score to the best scores; true when it entered
    // the table (then the game-over banner is not shown).
    virtual bool EnterBestScore(uint32_t score, Variant variant) = 0;
    // Game over hides the pause banner and unchecks the pause command.
    virtual void ClearPause() {}
};

}  // namespace brikkon
