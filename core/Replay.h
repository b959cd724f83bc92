#pragma once

#include "core/GameSettings.h"
#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brikkon {

// What changes a running game. Everything else (the next figures, the
// garbage rows, the level-ups) follows from these and the seed.
enum class ReplayEventKind : std::uint8_t {
    FallTick = 0,   // the fall timer's tick
    DropRearm = 1,  // the drop may be used again
    MoveLeft = 2,
    MoveRight = 3,
    MoveDown = 4,
    Rotate = 5,
    Drop = 6,       // the drop, a filler's or an eraser's shot
    Settings = 7,   // the rules' settings changed; `arg` holds them packed
    NextFigure = 8, // a new next figure was drawn (after a block-set change)
    Stop = 9,       // the player ended the game
    RotateBack = 10, // the turn the other way
};
inline constexpr int ReplayEventKinds = 11;

struct ReplayEvent {
    std::uint32_t time = 0;  // milliseconds of play since the game started
    ReplayEventKind kind = ReplayEventKind::FallTick;
    std::uint8_t arg = 0;    // Settings only: PackRuleSettings

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// The settings a running game may change, in one byte: the difficulty
// (1..3), the preview and the block set (0..7). Point and line units never
// change during a game.
std::uint8_t PackRuleSettings(const GameSettings& settings);
// False when the byte holds a difficulty outside 1..3 or unused bits.
bool UnpackRuleSettings(std::uint8_t packed, GameSettings& settings);

// How the recorded game began.
struct ReplayStart {
    brikkon::Variant Variant = brikkon::Variant::Tetris;
    int RowCount = 24;
    int ColCount = 10;
    GameSettings Settings{};
    std::uint64_t Seed = 0;
    // Empty for a new game; a continued saved game keeps its bytes as the
    // saved-game file holds them (EncodeGame).
    std::vector<std::uint8_t> SavedGame;
    // A new game's first figure is drawn with the special mark the game
    // before left (TGlass::CurrentSpecial: the mark changes only when a
    // figure enters), so after a game that ended with a filler or an eraser
    // in play it is never special. Set only where it matters: a new game of
    // a variant with special figures. A saved game holds its own mark.
    bool CurrentSpecial = false;

    bool Loaded() const { return !SavedGame.empty(); }
    friend bool operator==(const ReplayStart&, const ReplayStart&) = default;
};

// Where the recorded game ended, for checking a replay against.
struct ReplayResult {
    std::uint32_t Score = 0;
    int Level = 1;
    std::int32_t ToGo = 0;
    std::uint32_t Figures = 0;  // figures that entered the well

    friend bool operator==(const ReplayResult&, const ReplayResult&) = default;
};

// A whole recorded game.
struct Replay {
    ReplayStart Start;
    std::vector<ReplayEvent> Events;  // in the order they happened, times never decreasing
    ReplayResult Result;
    // Whose game it is (UTF-8, at most MaxPlayerBytes); named when the game
    // enters the best scores.
    std::string Player;
    std::int64_t Recorded = 0;  // seconds since 1970 when the game ended; 0 unknown

    static constexpr std::size_t MaxPlayerBytes = 64;

    // The play time of the whole game in milliseconds.
    std::uint32_t Duration() const { return Events.empty() ? 0 : Events.back().time; }
    friend bool operator==(const Replay&, const Replay&) = default;
};

}  // namespace brikkon
