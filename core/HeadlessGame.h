#pragma once

#include "core/GameEffects.h"
#include "core/ManualTimer.h"
#include "core/TGlass.h"

namespace brikkon {

// A game without a window: manual timers, effects that go nowhere, no to
// every stop question and no best-scores entry. The headless driver, the
// benchmarks and the tests of whole games play through it.
class HeadlessGame {
public:
    HeadlessGame(const GameSettings& settings, Variant variant, int cols, int rows, SeedSource seed);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    TGlass& Glass() { return glass_; }
    const TGlass& Glass() const { return glass_; }

    // One tick of the fall timer; false when the timer is off.
    bool Tick();
    // Lets the drop re-arm timer run out, as it does 10 ms after a drop.
    void RearmDrop();

    // One input letter: L left, R right, D down, U turn, S drop, T one fall
    // tick. The actions reach the well only while its piece is active, as
    // from the keyboard; the drop re-arms afterwards. Precondition: one of
    // those letters.
    void Apply(char action);

    static bool IsAction(char c);

    // Effects that go nowhere: no to every stop question, no best scores.
    class SilentEffects : public GameEffects {
    public:
        bool ConfirmStop() override { return false; }
        bool EnterBestScore(uint32_t, int) override { return false; }
    };

private:
    SilentEffects effects_;
    ManualTimerFactory timers_;
    TGlass glass_;
};

}  // namespace brikkon
