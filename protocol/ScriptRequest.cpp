/*
 * Writes the query of each request and reads queries back, both from the one table Queries. Write
 * puts out a shape's keys in table order; ReadScriptQuery splits the text into a map, checks the
 * program's name and returns the first shape whose keys are exactly those given. A row added to
 * the table is therefore written and read alike. PageVariant and DownloadId turn an argument's
 * text into its value.
 */
#include "protocol/ScriptRequest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>

namespace brikkon {

namespace {

constexpr std::string_view ProgramName = "Brikkon";

// A key of a query stands alone, carries the program's name, or carries the
// request's argument.
enum class Item { Alone, Program, Argument };

struct Key {
    std::string_view name;
    Item item = Item::Alone;
};

// The keys of one request in the order the game writes them; the rest of
// the four have no name.
struct QueryShape {
    ScriptRequest request;
    std::array<Key, 4> keys;
};

constexpr Key Program{"prg", Item::Program};

// No two rows have the same set of keys and values, so their order does not decide a match: Page
// and PlayedPage differ by "played", and "replay" stands alone in Replay but carries the argument
// in Download. Unused places keep an empty name, which ends the loops over the keys.
constexpr std::array Queries{
    QueryShape{ScriptRequest::Version, {Key{"version"}, Program}},
    QueryShape{ScriptRequest::Result, {Key{"hs"}, Program, Key{"inf", Item::Argument}}},
    QueryShape{ScriptRequest::Page, {Program, Key{"show"}, Key{"type", Item::Argument}}},
    QueryShape{ScriptRequest::PlayedPage, {Program, Key{"show"}, Key{"type", Item::Argument}, Key{"played"}}},
    QueryShape{ScriptRequest::Replay, {Key{"replay"}, Program, Key{"p", Item::Argument}}},
    QueryShape{ScriptRequest::Download, {Program, Key{"replay", Item::Argument}}},
};

// ASCII letters only and independent of the locale; any other character comes back unchanged.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string Spelled(char (*letter)(char))
{
    std::string name(ProgramName);
    std::ranges::transform(name, name.begin(), letter);
    return name;
}

std::string Write(ScriptRequest request, std::string_view program, std::string_view argument)
{
    // The result of the search is used without a test, so every ScriptRequest needs a row in
    // Queries.
    const QueryShape& shape = *std::ranges::find(Queries, request, &QueryShape::request);
    std::string query;
    for (const Key& key : shape.keys) {
        if (key.name.empty())
            break;
        if (!query.empty())
            query += '&';
        query += key.name;
        // The argument "3" for Page gives "prg=Brikkon&show&type=3". An empty argument still gets
        // its "=".
        if (key.item != Item::Alone)
            query.append("=").append(key.item == Item::Program ? program : argument);
    }
    return query;
}

using Items = std::map<std::string_view, std::string_view, std::less<>>;

// Keys without "=" get an empty value; a key given twice makes the query
// unusable.
std::optional<Items> SplitQuery(std::string_view query)
{
    // The map holds views into the query, not copies, so the query's text has to outlive it.
    Items items;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        // A "&" at the very end is dropped, since nothing is left to loop over; one in front, or
        // two in a row, gives an empty key and the query is refused.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Only the first "=" separates, so "p=a=b" gives the key "p" and the value "a=b".
        const std::size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
        if (key.empty() || !items.emplace(key, value).second)
            return std::nullopt;
    }
    return items;
}

bool IsOurProgram(std::string_view name)
{
    return std::ranges::equal(name, ProgramName, {}, Lower, Lower);
}

// The argument when the items are exactly the shape's keys.
std::optional<std::string_view> Match(const QueryShape& shape, const Items& items)
{
    std::size_t count = 0;
    std::string_view argument;
    for (const Key& key : shape.keys) {
        if (key.name.empty())
            break;
        ++count;
        const auto found = items.find(key.name);
        // "show=1" is refused here, but "show=" passes, because the map holds an empty value for
        // it just as for "show".
        if (found == items.end() || (key.item == Item::Alone && !found->second.empty()))
            return std::nullopt;
        if (key.item == Item::Argument)
            argument = found->second;
    }
    // Each key of the shape was found and the map holds no key twice, so equal counts mean that
    // there is no extra key: "version&prg=Brikkon&show" has three items against two and fails.
    if (count != items.size())
        return std::nullopt;
    return argument;
}

} // namespace

std::string ScriptTarget(std::string_view query)
{
    return std::string(ScriptPath).append("?").append(query);
}

std::string ValueQuery()
{
    return Write(ScriptRequest::Version, Spelled(Lower), {});
}

std::string VersionQuery()
{
    return Write(ScriptRequest::Version, Spelled(Upper), {});
}

std::string ResultQuery(std::string_view encodedResult)
{
    return Write(ScriptRequest::Result, ProgramName, encodedResult);
}

std::string PageQuery(Variant variant, bool playedOnly)
{
    return Write(playedOnly ? ScriptRequest::PlayedPage : ScriptRequest::Page, ProgramName,
                 std::to_string(VariantNumber(variant)));
}

std::string ReplayQuery(std::string_view p)
{
    return Write(ScriptRequest::Replay, ProgramName, p);
}

std::string DownloadQuery(std::int64_t resultId)
{
    return Write(ScriptRequest::Download, ProgramName, std::to_string(resultId));
}

std::optional<Variant> PageVariant(std::string_view argument)
{
    // Exactly one character, so "03" is refused although it would read as 3.
    if (argument.size() != 1 || !IsVariantNumber(argument[0] - '0'))
        return std::nullopt;
    return VariantFromNumber(argument[0] - '0');
}

std::optional<std::int64_t> DownloadId(std::string_view argument)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    // from_chars stops at the first character that is no digit, so the test of the end refuses
    // "12x". It accepts a minus sign, which the lower bound of 1 catches, and reports a number too
    // large for 64 bits as an error.
    if (argument.empty() || error != std::errc() || end != argument.data() + argument.size() || value < 1)
        return std::nullopt;
    return value;
}

std::optional<ScriptCall> ReadScriptQuery(std::string_view query)
{
    const std::optional<Items> items = SplitQuery(query);
    if (!items)
        return std::nullopt;
    // Match only asks that the "prg" key is there, so its value has to be compared here.
    const auto program = items->find(Program.name);
    if (program == items->end() || !IsOurProgram(program->second))
        return std::nullopt;
    for (const QueryShape& shape : Queries) {
        // The argument is still a view into the query; the copy lets the returned call outlive it.
        if (const auto argument = Match(shape, *items))
            return ScriptCall{shape.request, std::string(*argument)};
    }
    return std::nullopt;
}

} // namespace brikkon
