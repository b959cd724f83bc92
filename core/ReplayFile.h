#pragma once

#include "core/Replay.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace brikkon {

// The .bkr file (docs/file-formats.md): a magic and a version, the start, the
// result, the events as small deltas and a CRC-32 over everything before it.
inline constexpr std::size_t MaxReplayFileBytes = 16u << 20;

std::vector<std::uint8_t> EncodeReplay(const Replay& replay);

// The CRC-32 the file ends with: the standard one (reflected, polynomial
// 0xEDB88320, starting from and finished with all ones).
std::uint32_t ReplayCrc32(std::span<const std::uint8_t> bytes);

// Checks the whole file before anything is taken from it and trusts no length
// or count it holds: any damage, a value outside the game's ranges, times
// that run backwards or bytes left over yield nothing, and so do more than
// maxEvents events, found before the rest is read. Whether the events reach
// the result is for ReplayRunner to find out.
std::optional<Replay> DecodeReplay(std::span<const std::uint8_t> bytes, std::size_t maxEvents = SIZE_MAX);

// Whether the bytes begin with a replay's magic (`BKR` 0x1A), which no saved
// game does (its first byte is its format mark, 1 or 2).
bool HasReplayMagic(std::span<const std::uint8_t> bytes);
// Whether the file is a replay rather than a saved game, by its content
// whatever its name: a regular file that begins with the magic. Reads only
// its first bytes.
bool IsReplayFile(const std::filesystem::path& path);

// Written atomically, like a saved game.
bool SaveReplay(const std::filesystem::path& path, const Replay& replay);
// Reads only a regular file of at most MaxReplayFileBytes.
std::optional<Replay> LoadReplay(const std::filesystem::path& path, std::size_t maxEvents = SIZE_MAX);

}  // namespace brikkon
