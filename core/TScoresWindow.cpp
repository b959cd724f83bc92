/*
 * Keeps the game's counters and runs the level-up handler when the count to go runs out.
 */
#include "core/TScoresWindow.h"

#include <algorithm>
#include <limits>

namespace brikkon {

void TScoresWindow::SetScore(uint32_t v)
{
    gameScore_ = v;
    RefreshLabels();
}

void TScoresWindow::SetToGo(int32_t v)
{
    // Stored before the handler runs, so a top-up adds to the new value: 2 less 5 gives -3, and
    // adding 10 leaves 7.
    toGo_ = v;
    if (v <= 0 && levelUp_)
        levelUp_();
}

namespace {

int32_t Saturated(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void TScoresWindow::CountDown(int32_t n) { SetToGo(Saturated(int64_t{toGo_} - n)); }

void TScoresWindow::AddToGo(int32_t v) { toGo_ = Saturated(int64_t{toGo_} + v); }

void TScoresWindow::SetLevel(int v)
{
    // A level stored in a byte would wrap to 0 and corrupt the score formula.
    gameLevel_ = std::clamp(v, 0, MaxLevel);
}

void TScoresWindow::Restore(uint32_t score, int32_t toGo, int level)
{
    toGo_ = toGo;
    SetLevel(level);
    // Comes last, so that the labels refresh once all three counters are stored.
    SetScore(score);
}

}  // namespace brikkon
