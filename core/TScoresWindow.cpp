#include "core/TScoresWindow.h"

#include <algorithm>

namespace brikkon {

void TScoresWindow::SetScore(uint32_t v)
{
    gameScore_ = v;
    RefreshLabels();
}

void TScoresWindow::SetToGo(int32_t v)
{
    toGo_ = v;
    if (v <= 0 && levelUp_)
        levelUp_();
}

void TScoresWindow::SetLevel(int v)
{
    // A level stored in a byte would wrap to 0 and corrupt the score formula.
    gameLevel_ = std::clamp(v, 0, MaxLevel);
}

void TScoresWindow::Restore(uint32_t score, int32_t toGo, int level)
{
    toGo_ = toGo;
    SetLevel(level);
    SetScore(score);
}

}  // namespace brikkon
