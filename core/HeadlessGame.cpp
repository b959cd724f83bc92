/*
 * Steps a game by hand: an input goes to the well or fires the fall timer, then the drop's re-arm
 * runs out so that the next input can drop again. Both move the play clock, which also stamps the
 * recording.
 */
#include "core/HeadlessGame.h"

namespace brikkon {
namespace {

// The one letter of a move script that is no action.
constexpr char TickLetter = 'T';

}  // namespace

HeadlessGame::HeadlessGame(const GameSettings& settings, Variant variant, int cols, int rows, SeedSource seed)
    : glass_(effects_, timers_, settings, variant, cols, rows, std::move(seed))
{
}

bool HeadlessGame::Fire(TimerPurpose purpose)
{
    ManualTimer& timer = timers_.Timer(purpose);
    if (!timer.Enabled())
        return false;
    // Added before the tick runs, so what the tick records is stamped with the end of the period.
    playTime_ += timer.Interval();
    return timer.Fire();
}

bool HeadlessGame::Tick() { return Fire(TimerPurpose::Fall); }

void HeadlessGame::RearmDrop() { Fire(TimerPurpose::DropRearm); }

bool HeadlessGame::IsAction(char c) { return c == TickLetter || PieceActionOfLetter(c) != PieceAction::None; }

std::string HeadlessGame::ActionLetters() { return PieceActionLetters() + ' ' + TickLetter; }

bool HeadlessGame::Apply(char letter)
{
    if (letter != TickLetter)
        return Apply(PieceActionOfLetter(letter));
    const bool reached = Tick();
    RearmDrop();
    return reached;
}

bool HeadlessGame::Apply(PieceAction action)
{
    // The step costs its time even when the piece is inactive and the action is lost.
    playTime_ += InputStepMs;
    const bool reached = glass_.PieceActive() && ApplyPieceAction(glass_, action);
    RearmDrop();
    return reached;
}

ReplayRecorder& HeadlessGame::Record()
{
    // Made once: later calls return the recorder the well already points at.
    if (!recorder_) {
        recorder_ = std::make_unique<ReplayRecorder>([this] { return playTime_; });
        glass_.SetRecorder(recorder_.get());
    }
    return *recorder_;
}

}  // namespace brikkon
