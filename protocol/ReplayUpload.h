#pragma once

#include <cstddef>
#include <string_view>

namespace brikkon {

// A server that plays replays says so in the value reply (ValueReply.h); only
// then does the game send the replay of an accepted result, at most
// MaxReplayUploadBytes of it, with the same p.
inline constexpr std::string_view ReplayCapability = "bkr1";
inline constexpr std::size_t MaxReplayUploadBytes = 262144;
inline constexpr std::string_view ReplayMimeType = "application/x-brikkon-replay";
// The server's answer to a replay it played to the stored result.
inline constexpr std::string_view ReplayPlayedReply = "OK|played|";

} // namespace brikkon
