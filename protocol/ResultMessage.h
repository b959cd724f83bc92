#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brikkon {

// One result sent to the world highscores. Name and country are bytes in
// the encoding of NameEncoding.h (Windows-1252 or UTF-8). Nothing in them is
// escaped: a "|" or "=" in the name travels as it is.
struct ResultMessage {
    int type = 0;        // the variant, 0 to 6
    std::string name;
    std::string score;   // decimal text
    std::string p;       // the value the server handed out before
    std::string country; // already trimmed by the sender
};

// "type=..|name=..|score=..|key=X|p=..|add=..|z=" and "0"s up to a length
// that is a multiple of five.
std::string BuildResultMessage(const ResultMessage& message);

// The inverse of BuildResultMessage, for the receiving side. Nothing when the
// text does not have that shape. As names and countries may hold "|" and "=",
// the name ends before the first "|score=" that the fixed fields can follow
// (a name of at most 20 characters is too short to hold a copy of them), and
// the country runs up to the last "|z=".
std::optional<ResultMessage> ParseResultMessage(std::string_view text);

// The first `count` fields of a server reply: each is the text up to the next
// "|"; once no "|" is left, that field and all later ones are empty.
std::vector<std::string> ReplyFields(std::string_view reply, std::size_t count);

} // namespace brikkon
