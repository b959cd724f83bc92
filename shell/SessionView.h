#pragma once

#include "core/GameEffects.h"
#include "shell/TraceKeys.h"

#include <QString>

namespace brikkon {

class BestScoreUi;
class TGlass;

// What a game session shows and asks of the window: the screen effects of
// the well on show, passed on as they come, and what the session adds
// around them. The questions stay with the session.
class SessionView : public ScreenEffects {
public:
    // The well on screen from now on (the player's, or a replay's while one
    // is watched): its field, its preview and its counter's caption.
    virtual void ShowWell(const TGlass& glass) = 0;
    // The player's pause: its banner in front and the menu's check mark.
    virtual void ShowPauseBanner(bool shown) = 0;
    virtual void HideGameOver() = 0;
    // With tracing on, state changes are printed for scripts to follow.
    virtual void Trace(TraceKey key, int value) const = 0;
    // The screen steps of a new best score: name prompt and table.
    virtual BestScoreUi& BestScoreSteps() = 0;
    // Watching a replay began (the banner's text) or ended (empty): the
    // replay's banner, and the commands that do not apply to a replay.
    virtual void WatchingChanged(const QString& banner) = 0;
    // A short note on the level banner (the replay's speed).
    virtual void ShowNote(const QString& text) = 0;
    // Between the two, the well's changes are the player's own move, shown
    // without waiting for the next frame; a move of the figure alone
    // (figureOnly) repaints only the cells it left and entered. The end
    // tells whether the move changed anything.
    virtual void BeginPlayerMove(bool figureOnly) = 0;
    virtual bool EndPlayerMove() = 0;
};

}  // namespace brikkon
