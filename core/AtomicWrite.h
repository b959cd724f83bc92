#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace brikkon {

// Writes bytes to a temporary file beside the target, flushes it to disk and
// renames it over the target only when every byte was written; on any
// failure the target is left as it was and the temporary file removed. Every
// file the program writes for the player goes through here (the settings,
// the best scores and saved games), since a crash or a full disk must never
// leave half a file behind.
//
// A symbolic link is followed: the target is the file it names, written in
// that file's folder, and the link stays. Temporary files of the same target
// left by a writer that no longer runs (killed mid-write) are removed first.
bool WriteBytesAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The temporary file a writer of that process id uses for the target.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target, long pid, int attempt);

} // namespace brikkon
