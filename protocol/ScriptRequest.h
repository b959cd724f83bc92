#pragma once

#include "core/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brikkon {

// The one address the game's requests go to on a server; the query after
// "?" says which request it is.
inline constexpr std::string_view ScriptPath = "/cgi-bin/version.pl";

// The path and query of a request, as an HTTP request line carries them.
std::string ScriptTarget(std::string_view query);

// What the script answers. A query is "&"-joined items, each a key alone or
// "key=value", in any order; the program's name goes under "prg" and is
// read in any case. Nothing in a query is escaped.
enum class ScriptRequest {
    Version,    // the value reply (ValueReply.h)
    Result,     // a result: the Base32 of its ResultMessage
    Page,       // a variant's highscores page: the variant's number
    PlayedPage, // the same with the played results only
    Replay,     // a POST of the replay of a stored result: the p it was sent with
    Download,   // the replay of a stored result: the result's id
};

// A query read back: which request, with its one changing value (empty for
// Version).
struct ScriptCall {
    ScriptRequest request;
    std::string argument;
};

// The queries as the game writes them, without the "?". The value is asked
// for with the program's name in lower case, the version check in upper
// case; the server takes both as the same request.
std::string ValueQuery();
std::string VersionQuery();
std::string ResultQuery(std::string_view encodedResult);
std::string PageQuery(Variant variant, bool playedOnly = false);
std::string ReplayQuery(std::string_view p);
std::string DownloadQuery(std::int64_t resultId);

// The arguments of PageQuery and DownloadQuery read back; nothing for any
// other text.
std::optional<Variant> PageVariant(std::string_view argument);
std::optional<std::int64_t> DownloadId(std::string_view argument);

// Nothing when the query is not one of the requests above for this program:
// an unknown or missing key, a key given twice, or a value on a key that
// takes none. The argument is as sent, not yet checked.
std::optional<ScriptCall> ReadScriptQuery(std::string_view query);

} // namespace brikkon
