#pragma once

#include "core/AtomicWrite.h"
#include "core/GameSnapshot.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace brikkon {

// The two layouts a saved game may have; they differ only in how pictures
// are kept. Original files lose pictures: a 0 byte means both "empty" and
// "picture 0", and the figure's picture survives only as a digit. Lossless
// files store every picture index plus 1 and the figure's picture number
// as it is. The program writes Lossless and reads both.
enum class SavedGameFormat : std::uint8_t { Original = 1, Lossless = 2 };

// A picture index that lies outside the snapshot's block set (a block left
// over from before a block-set change) is written as the same picture of the
// current set, so the file always loads.
std::vector<std::uint8_t> EncodeGame(const GameSnapshot& game,
                                     SavedGameFormat format = SavedGameFormat::Lossless);

// Checks the whole file before anything is taken from it; any damage or any
// value outside the game's ranges yields nothing. The special marks of the
// Advanced variants come from the figures' matrices (the filler's or the
// eraser's own), since the file does not hold them. A figure without blocks
// (an original file's figure of picture 0) is accepted: the game treats it
// as already landed.
std::optional<GameSnapshot> DecodeGame(std::span<const std::uint8_t> bytes);

// Writes through WriteBytesAtomically, so a failed save never costs an
// older good file.
bool SaveGame(const std::filesystem::path& path, const GameSnapshot& game);
// Reads only a regular file: a FIFO or a device yields nothing at once
// instead of blocking.
std::optional<GameSnapshot> LoadGame(const std::filesystem::path& path);

} // namespace brikkon
