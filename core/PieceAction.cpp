/*
 * Translates actions to calls on the well, and replay kinds and letters to actions. Both lookups
 * and the letter list read one table, so a new action needs a row there as well as a case in
 * ApplyPieceAction.
 */
#include "core/PieceAction.h"

#include "core/TGlass.h"

#include <algorithm>
#include <iterator>

namespace brikkon {
namespace {

// Each action's name in the replay file and in a move script.
struct ActionNames {
    PieceAction action;
    ReplayEventKind kind;
    char letter;
};

// The row order is also the order in which PieceActionLetters lists the letters.
constexpr ActionNames Names[] = {
    {PieceAction::MoveLeft, ReplayEventKind::MoveLeft, 'L'},
    {PieceAction::MoveRight, ReplayEventKind::MoveRight, 'R'},
    {PieceAction::Down, ReplayEventKind::MoveDown, 'D'},
    {PieceAction::Rotate, ReplayEventKind::Rotate, 'U'},
    {PieceAction::Drop, ReplayEventKind::Drop, 'S'},
    {PieceAction::RotateBack, ReplayEventKind::RotateBack, 'B'},
};
static_assert(std::size(Names) == PieceActionCount);

// Searches the column that the member pointer selects: the letter 'S' gives Drop. None has no row,
// so it can stand for a key not found.
template <typename Key>
PieceAction Find(Key ActionNames::*field, Key key)
{
    const auto* found = std::find_if(std::begin(Names), std::end(Names),
                                     [&](const ActionNames& names) { return names.*field == key; });
    return found == std::end(Names) ? PieceAction::None : found->action;
}

}  // namespace

bool ApplyPieceAction(TGlass& glass, PieceAction action)
{
    switch (action) {
    case PieceAction::MoveLeft: return glass.MoveFigureLeft();
    case PieceAction::MoveRight: return glass.MoveFigureRight();
    case PieceAction::Down: return glass.MoveFigureDown();
    // True only says the turn was handed over; a caller that must know whether the figure turned
    // compares it before and after, as ComputerPlayer::Play does.
    case PieceAction::Rotate: glass.RotateFigure(); return true;
    case PieceAction::RotateBack: glass.RotateFigureBack(); return true;
    case PieceAction::Drop: glass.DropFigure(); return true;
    case PieceAction::None: break;
    }
    return false;
}

PieceAction PieceActionOfReplayKind(ReplayEventKind kind) { return Find(&ActionNames::kind, kind); }

PieceAction PieceActionOfLetter(char letter) { return Find(&ActionNames::letter, letter); }

std::string PieceActionLetters()
{
    std::string letters;
    for (const ActionNames& names : Names) {
        if (!letters.empty())
            letters += ' ';
        letters += names.letter;
    }
    return letters;
}

}  // namespace brikkon
