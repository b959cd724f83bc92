#include "core/HeadlessGame.h"

#include <string_view>

namespace brikkon {

HeadlessGame::HeadlessGame(const GameSettings& settings, Variant variant, int cols, int rows, SeedSource seed)
    : glass_(effects_, timers_, settings, variant, cols, rows, std::move(seed))
{
}

bool HeadlessGame::Fire(TimerPurpose purpose)
{
    ManualTimer& timer = timers_.Timer(purpose);
    if (!timer.Enabled())
        return false;
    playTime_ += timer.Interval();
    return timer.Fire();
}

bool HeadlessGame::Tick() { return Fire(TimerPurpose::Fall); }

void HeadlessGame::RearmDrop() { Fire(TimerPurpose::DropRearm); }

bool HeadlessGame::IsAction(char c) { return std::string_view("LRDUST").find(c) != std::string_view::npos; }

bool HeadlessGame::Apply(char action)
{
    bool reached = false;
    if (action == 'T') {
        reached = Tick();
    } else {
        playTime_ += InputStepMs;
        if (glass_.PieceActive()) {
            reached = true;
            switch (action) {
            case 'L': reached = glass_.MoveFigureLeft(); break;
            case 'R': reached = glass_.MoveFigureRight(); break;
            case 'D': reached = glass_.MoveFigureDown(); break;
            case 'U': glass_.RotateFigure(); break;
            case 'S': glass_.DropFigure(); break;
            default: reached = false; break;
            }
        }
    }
    RearmDrop();
    return reached;
}

ReplayRecorder& HeadlessGame::Record()
{
    if (!recorder_) {
        recorder_ = std::make_unique<ReplayRecorder>([this] { return playTime_; });
        glass_.SetRecorder(recorder_.get());
    }
    return *recorder_;
}

}  // namespace brikkon
