#include "core/HeadlessGame.h"

#include <string_view>

namespace brikkon {

HeadlessGame::HeadlessGame(const GameSettings& settings, Variant variant, int cols, int rows, SeedSource seed)
    : glass_(effects_, timers_, settings, variant, cols, rows, std::move(seed))
{
}

bool HeadlessGame::Tick() { return timers_.Timer(TimerPurpose::Fall).Fire(); }

void HeadlessGame::RearmDrop() { timers_.Timer(TimerPurpose::DropRearm).Fire(); }

bool HeadlessGame::IsAction(char c) { return std::string_view("LRDUST").find(c) != std::string_view::npos; }

void HeadlessGame::Apply(char action)
{
    if (action == 'T') {
        Tick();
    } else if (glass_.PieceActive()) {
        switch (action) {
        case 'L': glass_.MoveFigureLeft(); break;
        case 'R': glass_.MoveFigureRight(); break;
        case 'D': glass_.MoveFigureDown(); break;
        case 'U': glass_.RotateFigure(); break;
        case 'S': glass_.DropFigure(); break;
        default: break;
        }
    }
    RearmDrop();
}

}  // namespace brikkon
