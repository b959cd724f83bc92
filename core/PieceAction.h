#pragma once

#include "core/Replay.h"

#include <cstddef>
#include <string>

namespace brikkon {

class TGlass;

// What the player can make the falling figure do, whether by a key, in a
// replay or in a headless move script. The numbers are fixed: the window's
// state trace reports them and the action-key table is indexed by them.
// None is no action.
enum class PieceAction { None = 0, MoveLeft = 1, MoveRight = 2, Rotate = 3, Drop = 4, Down = 5, RotateBack = 6 };

inline constexpr std::size_t PieceActionCount = 6;

// Hands the action to the well. False for None and for a move the figure
// could not make; a turn or a drop counts as made, as the well does not say.
bool ApplyPieceAction(TGlass& glass, PieceAction action);

// The action a replay event repeats; None for an event that is no action.
PieceAction PieceActionOfReplayKind(ReplayEventKind kind);

// The action a letter of a headless move script names (L left, R right,
// D down, U turn, S drop, B turn back); None for any other letter.
PieceAction PieceActionOfLetter(char letter);
// Those letters, space between, in the order above.
std::string PieceActionLetters();

}  // namespace brikkon
