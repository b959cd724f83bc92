#pragma once

#include "core/GameEffects.h"
#include "core/ManualTimer.h"
#include "core/PieceAction.h"
#include "core/ReplayRecorder.h"
#include "core/TGlass.h"

#include <cstdint>
#include <memory>

namespace brikkon {

// A game without a window: manual timers, effects that go nowhere, no to
// every stop question and no best-scores entry. The headless driver, the
// benchmarks and the tests of whole games play through it.
//
// Its play clock stands in for the wall clock of a played game, so that a
// headless game is recorded with times a replay can be watched at: a fall
// tick moves it on by the fall timer's interval, the drop's re-arm by the
// re-arm timer's, and every action by InputStepMs.
class HeadlessGame {
public:
    // What one key press costs on the play clock: about the pace of a quick
    // player.
    static constexpr std::uint32_t InputStepMs = 50;

    HeadlessGame(const GameSettings& settings, Variant variant, int cols, int rows, SeedSource seed);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    TGlass& Glass() { return glass_; }
    const TGlass& Glass() const { return glass_; }

    // One tick of the fall timer; false when the timer is off.
    bool Tick();
    // Lets the drop re-arm timer run out, as it does 10 ms after a drop.
    void RearmDrop();

    // One action, as from the keyboard: it reaches the well only while its
    // piece is active, and the drop re-arms afterwards. Returns whether it
    // reached the well (a move: whether the figure moved).
    bool Apply(PieceAction action);
    // One input letter: an action's (PieceActionOfLetter) or T, one fall
    // tick, after which the drop re-arms too. Precondition: IsAction(letter).
    bool Apply(char letter);

    static bool IsAction(char c);
    // Every letter IsAction takes, space between, for a hint.
    static std::string ActionLetters();

    // Milliseconds of play since the game was made.
    std::uint32_t PlayTime() const { return playTime_; }
    // Records every game from the next NewGame or RestoreSnapshot on, stamped
    // with the play clock. The recorder lives as long as this game.
    ReplayRecorder& Record();

    // Effects that go nowhere: no to every stop question, no best scores.
    class SilentEffects : public GameEffects {
    public:
        bool ConfirmStop() override { return false; }
        bool EnterBestScore(uint32_t, Variant) override { return false; }
    };

private:
    // Moves the play clock on by the timer's interval and ticks it, when it runs.
    bool Fire(TimerPurpose purpose);

    SilentEffects effects_;
    ManualTimerFactory timers_;
    std::uint32_t playTime_ = 0;
    std::unique_ptr<ReplayRecorder> recorder_;  // outlives the well, which points at it
    TGlass glass_;
};

}  // namespace brikkon
