#pragma once

#include "core/GameEffects.h"

#include <cstdint>
#include <functional>

namespace brikkon {

// The counters of a game: score, level and the lines (or, in Color Tetris,
// blocks) still to remove before the next level. They stay readable after
// a game ends.
class TScoresWindow {
public:
    explicit TScoresWindow(GameEffects& effects) : effects_(effects) {}

    uint32_t GameScore() const { return gameScore_; }
    int GameLevel() const { return gameLevel_; }
    int32_t ToGo() const { return toGo_; }

    // Stores the score and refreshes the value labels.
    void SetScore(uint32_t v);
    // Stores the counter; at 0 or less it raises the level at once.
    void SetToGo(int32_t v);
    // Stores the level only. Levels stop at 255.
    void SetLevel(int v);
    // SetToGo with the counter less n; it stops at the type's least value
    // instead of overflowing, so a level-up still follows.
    void CountDown(int32_t n);
    // Adds to the counter without the level test (the level-up's own top-up),
    // stopping at the type's limits.
    void AddToGo(int32_t v);
    // Stores all three counters of a restored game, without a level-up, and
    // refreshes the value labels.
    void Restore(uint32_t score, int32_t toGo, int level);
    void RefreshLabels() { effects_.RefreshValues(); }
    void ShowValues() { effects_.ShowValues(); }

    // Run by SetToGo when the counter reaches 0 or less.
    void SetLevelUpHandler(std::function<void()> handler) { levelUp_ = std::move(handler); }

    static constexpr int MaxLevel = 255;

private:
    GameEffects& effects_;
    std::function<void()> levelUp_;
    uint32_t gameScore_ = 0;
    int gameLevel_ = 0;
    int32_t toGo_ = 0;
};

}  // namespace brikkon
