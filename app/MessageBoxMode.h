#pragma once

namespace brikkon {

// The program's message box comes in five modes, each with its question
// and buttons: GameOver "Game over!" with a single OK button; the others
// ("Stop playing?", "Exit game?", "Are you sure?", the statistics' reset)
// with OK and Cancel.
enum class MessageBoxMode { GameOver = 1, StopPlaying = 2, ExitGame = 3, AreYouSure = 4, ResetStatistics = 5 };

}  // namespace brikkon
