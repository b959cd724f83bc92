#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace brikkon {

// The bytes of a regular file of at most maxBytes. A FIFO or a device yields
// nothing at once instead of blocking, and so does a longer file.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);
// The first `count` bytes of a regular file of any size, or all of a shorter
// one; like ReadRegularFile, nothing for anything but a regular file.
std::optional<std::vector<std::uint8_t>> ReadRegularFileStart(const std::filesystem::path& path, std::size_t count);

} // namespace brikkon
