#pragma once

#include <cstdint>
#include <string>

namespace brikkon::server {

// Seconds since 1970 as 2026-12-15T14:40:00Z.
std::string FormatUtcTime(std::int64_t seconds);

} // namespace brikkon::server
