#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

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
// The file is made with `mode` (less the umask) before a byte is written.
bool WriteBytesAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                          std::filesystem::perms mode = std::filesystem::perms(0666));

// Removes the temporary files in `folder` that writers no longer running
// left for the targets (file names) `ours` accepts.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& ours);

// The temporary file a writer of that process id uses for the target.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target, long pid, int attempt);

} // namespace brikkon
