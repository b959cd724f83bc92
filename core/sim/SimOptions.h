#pragma once

#include "core/ComputerPlayer.h"
#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brikkon {

// What the headless driver was asked to do.
struct SimOptions {
    Variant variant = Variant::Tetris;
    int rows = 24;
    int cols = 10;
    int level = 1;
    int difficulty = 1;
    bool showNext = true;
    int blockSet = 0;
    std::optional<uint64_t> seed;  // none: the clock
    std::string actions;           // input letters, spaces removed
    int autoFigures = 0;
    std::string loadPath;  // continue this saved game instead of a new one
    std::string savePath;  // save the game here after the inputs
    std::string recordPath;  // write the game's replay here (.bkr)
    std::string replayPath;  // play this replay instead of a game of its own
    // A match instead of one game: each side's player, a strength name
    // (SimStrength) or a file of input letters; empty: no match.
    std::array<std::string, 2> versus;
    bool showHelp = false;     // --help: print SimUsage() and play nothing
    bool showVersion = false;  // --version: print the version and play nothing
};

struct SimParse {
    std::optional<SimOptions> options;
    std::string error;  // one line, set when options is empty
};

// The strength a --versus side names (easy, normal, hard, expert); empty for
// anything else, which names a file of moves.
std::optional<Strength> SimStrength(std::string_view name);

// Reads the arguments after the program name.
SimParse ParseSimOptions(std::span<const std::string_view> args);

// What --help prints: every option with its values.
std::string SimUsage();

}  // namespace brikkon
