#pragma once

#include <string>
#include <string_view>

namespace brikkon {

// A reply of the script that begins with this status was taken; any other
// (an "ERROR" with its reason, or nothing) was refused.
inline constexpr std::string_view OkStatus = "OK";

// The script's answer to ScriptRequest::Version, which the version check and
// the result submission share. Its fields each end with "|", in the order of
// ValueField; the two after the status are left empty.
enum class ValueField { Status, NewestVersion = 3, P, VersionText, Replays, Count };

struct ValueReply {
    std::string newestVersion; // as the version check compares it
    std::string p;             // the value a result is sent with, once
    std::string versionText;   // what is new in that version
    std::string replays;       // ReplayCapability when the server plays replays
};

// With OkStatus: a refusal is no value reply.
std::string WriteValueReply(const ValueReply& reply);

// The fields after the status, split as ReplyFields splits them: a field
// not followed by "|" reads as empty, and so does every field after it.
ValueReply ReadValueReply(std::string_view reply);

} // namespace brikkon
