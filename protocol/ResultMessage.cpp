/*
 * Turns a result into one "|"-separated text and back, and splits server replies at the same
 * separator. Writing appends keys and values in a fixed order. Reading finds the end key from the
 * back, then tries each "|score=" from the left until the fixed fields follow it, and takes name
 * and country from what lies on either side. Both directions use the same key constants, so a
 * changed key changes both.
 */
#include "protocol/ResultMessage.h"

#include <algorithm>

namespace brikkon {

namespace {

constexpr std::string_view TypeKey = "type=";
constexpr std::string_view NameKey = "|name=";
constexpr std::string_view ScoreKey = "|score=";
constexpr std::string_view PKey = "|key=X|p=";
constexpr std::string_view CountryKey = "|add=";
constexpr std::string_view EndKey = "|z=";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads "|score=DIGITS|key=X|p=P|add=" at the front of `rest`; on success
// fills score and p and returns the length read.
std::size_t ReadFixedFields(std::string_view rest, ResultMessage& message)
{
    if (!rest.starts_with(ScoreKey))
        return 0;
    std::size_t at = ScoreKey.size();
    const std::size_t scoreStart = at;
    while (at < rest.size() && IsDigit(rest[at]))
        ++at;
    if (at == scoreStart || !rest.substr(at).starts_with(PKey))
        return 0;
    const std::string_view score = rest.substr(scoreStart, at - scoreStart);
    at += PKey.size();
    const std::size_t pEnd = rest.find('|', at);
    if (pEnd == std::string_view::npos || !rest.substr(pEnd).starts_with(CountryKey))
        return 0;
    // The message is filled only after every check has passed, so a "|score=" that fails leaves
    // nothing behind for the next try.
    message.score = score;
    message.p = rest.substr(at, pEnd - at);
    return pEnd + CountryKey.size();
}

} // namespace

std::string BuildResultMessage(const ResultMessage& message)
{
    std::string text;
    text.append(TypeKey).append(std::to_string(message.type));
    text.append(NameKey).append(message.name);
    text.append(ScoreKey).append(message.score);
    text.append(PKey).append(message.p);
    text.append(CountryKey).append(message.country);
    text.append(EndKey);
    // The outer % 5 turns a full 5 into 0: a length of 52 gets three zeros, a length of 55 gets
    // none.
    text.append((5 - text.size() % 5) % 5, '0');
    return text;
}

std::optional<ResultMessage> ParseResultMessage(std::string_view text)
{
    if (text.size() % 5 != 0 || !text.starts_with(TypeKey))
        return std::nullopt;
    const std::size_t end = text.rfind(EndKey);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view padding = text.substr(end + EndKey.size());
    if (padding.size() >= 5 || !std::all_of(padding.begin(), padding.end(), [](char c) { return c == '0'; }))
        return std::nullopt;

    ResultMessage message;
    std::size_t at = TypeKey.size();
    const std::size_t typeStart = at;
    // Two digits at most, so std::stoi below cannot overflow; a third digit makes the test for
    // NameKey fail.
    while (at < end && IsDigit(text[at]) && at - typeStart < 2)
        ++at;
    if (at == typeStart || !text.substr(at).starts_with(NameKey))
        return std::nullopt;
    message.type = std::stoi(std::string(text.substr(typeStart, at - typeStart)));
    at += NameKey.size();

    const std::string_view body = text.substr(0, end);
    for (std::size_t nameEnd = body.find(ScoreKey, at); nameEnd != std::string_view::npos;
         nameEnd = body.find(ScoreKey, nameEnd + 1)) {
        // With the name "a|score=b" the first hit is followed by no digit and gives 0, so the
        // search goes on one character later and finds the real score.
        const std::size_t fixed = ReadFixedFields(body.substr(nameEnd), message);
        if (fixed == 0)
            continue;
        message.name = body.substr(at, nameEnd - at);
        message.country = body.substr(nameEnd + fixed);
        return message;
    }
    return std::nullopt;
}

std::vector<std::string> ReplyFields(std::string_view reply, std::size_t count)
{
    // The fields start empty, so stopping early leaves the rest that way: "OK|x" with a count of 3
    // gives "OK" and two empty fields, as no "|" follows the x.
    std::vector<std::string> fields(count);
    for (std::string& field : fields) {
        const std::size_t bar = reply.find('|');
        if (bar == std::string_view::npos)
            break;
        field = reply.substr(0, bar);
        reply.remove_prefix(bar + 1);
    }
    return fields;
}

} // namespace brikkon
