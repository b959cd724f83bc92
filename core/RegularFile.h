#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace brikkon {

// The bytes of a regular file of at most maxBytes. A FIFO or a device yields
// nothing at once instead of blocking, and so does a longer file.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace brikkon
