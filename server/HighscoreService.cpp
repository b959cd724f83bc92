#include "server/HighscoreService.h"

#include "protocol/Base32.h"
#include "protocol/NameEncoding.h"
#include "protocol/ResultMessage.h"
#include "server/HighscorePage.h"
#include "server/ReplayReview.h"
#include "server/UtcTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

namespace brikkon::server {

namespace {

constexpr std::int64_t ForgetInterval = 60;

Reply Text(int status, std::string body)
{
    return {status, "text/plain; charset=utf-8", std::move(body)};
}

Reply Refuse(int status, std::string_view why)
{
    return Text(status, "ERROR|" + std::string(why) + "|");
}

// Keys without "=" get an empty value; a key given twice makes the query
// unusable.
std::optional<std::map<std::string, std::string, std::less<>>> ParseQuery(std::string_view query)
{
    std::map<std::string, std::string, std::less<>> fields;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
        if (key.empty() || !fields.emplace(key, value).second)
            return std::nullopt;
    }
    return fields;
}

bool HasExactly(const std::map<std::string, std::string, std::less<>>& fields, std::initializer_list<std::string_view> keys)
{
    return fields.size() == keys.size() &&
           std::all_of(keys.begin(), keys.end(), [&](std::string_view key) { return fields.contains(key); });
}

bool IsOurProgram(std::string_view prg)
{
    constexpr std::string_view ours = "brikkon";
    return prg.size() == ours.size() && std::equal(prg.begin(), prg.end(), ours.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           });
}

// The game sends its texts in Windows-1252 or UTF-8, as it keeps them in
// its best scores; they are stored in UTF-8. Control characters cannot be
// typed into the game's fields, so they mean a forged result.
std::optional<std::string> StoredText(std::string_view sent)
{
    std::string utf8 = DecodeFieldText(sent);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1)
            return std::nullopt;
    }
    return utf8;
}

std::optional<std::int64_t> ParseId(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ParseScore(std::string_view text)
{
    std::uint64_t value = 0;
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::int64_t SystemNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

// What a request asks for: a refusal, or one of the requests with its
// argument (the encoded result, the variant, the p of a replay or the id of
// a result).
struct HighscoreService::Route {
    enum Kind { Refused, Version, Result, Page, PlayedPage, Replay, Download } kind = Refused;
    std::string argument;
    Reply refusal;
};

HighscoreService::HighscoreService(ResultStore& store, TokenSigner signer, ServiceSettings settings, Clock now)
    : store_(store), signer_(std::move(signer)), settings_(std::move(settings)), now_(now ? std::move(now) : SystemNow),
      values_({{settings_.limits.valuesPerMinute, 60}}),
      results_({{settings_.limits.resultsPerMinute, 60}, {settings_.limits.resultsPerHour, 3600}}),
      // A replay follows a result, so it is held to the same rate.
      replays_({{settings_.limits.resultsPerMinute, 60}, {settings_.limits.resultsPerHour, 3600}})
{
}

HighscoreService::Route HighscoreService::Parse(std::string_view target) const
{
    if (target.size() > MaxTargetLength)
        return {Route::Refused, {}, Refuse(414, "request too long")};
    const std::size_t question = target.find('?');
    if (target.substr(0, question) != ScriptPath)
        return {Route::Refused, {}, Refuse(404, "not found")};
    const auto fields = ParseQuery(question == std::string_view::npos ? std::string_view() : target.substr(question + 1));
    if (fields && fields->contains("prg") && IsOurProgram(fields->find("prg")->second)) {
        if (HasExactly(*fields, {"version", "prg"}) && fields->find("version")->second.empty())
            return {Route::Version, {}, {}};
        if (HasExactly(*fields, {"hs", "prg", "inf"}) && fields->find("hs")->second.empty())
            return {Route::Result, fields->find("inf")->second, {}};
        if (HasExactly(*fields, {"show", "prg", "type"}) && fields->find("show")->second.empty())
            return {Route::Page, fields->find("type")->second, {}};
        if (HasExactly(*fields, {"show", "prg", "type", "played"}) && fields->find("show")->second.empty() &&
            fields->find("played")->second.empty())
            return {Route::PlayedPage, fields->find("type")->second, {}};
        if (HasExactly(*fields, {"replay", "prg", "p"}) && fields->find("replay")->second.empty())
            return {Route::Replay, fields->find("p")->second, {}};
        if (HasExactly(*fields, {"replay", "prg"}))
            return {Route::Download, fields->find("replay")->second, {}};
    }
    return {Route::Refused, {}, Refuse(400, "unknown request")};
}

Work HighscoreService::WorkOf(std::string_view target, bool post) const
{
    switch (Parse(target).kind) {
    case Route::Refused:
    case Route::Version:
        return Work::Quick;
    case Route::Replay:
        return post ? Work::Replay : Work::Quick;
    case Route::Result:
    case Route::Page:
    case Route::PlayedPage:
    case Route::Download:
        return post ? Work::Quick : Work::Database;
    }
    return Work::Quick;
}

Reply HighscoreService::Handle(std::string_view target, const std::string& address)
{
    Route route = Parse(target);
    try {
        switch (route.kind) {
        case Route::Refused:
            return std::move(route.refusal);
        case Route::Version:
            return VersionReply(address);
        case Route::Result:
            return StoreResult(route.argument, address);
        case Route::Page:
        case Route::PlayedPage:
            return Page(route.argument, route.kind == Route::PlayedPage);
        case Route::Replay:
            return {405, "text/plain; charset=utf-8", "ERROR|only POST|", {{"Allow", "POST"}}};
        case Route::Download:
            return Download(route.argument);
        }
    } catch (const StoreError& error) {
        std::fprintf(stderr, "brikkon-server: %s\n", error.what());
    }
    return Refuse(503, "database unavailable");
}

Reply HighscoreService::HandlePost(std::string_view target, const std::string& address, std::string_view contentType,
                                   std::string_view body)
{
    Route route = Parse(target);
    if (route.kind == Route::Refused)
        return std::move(route.refusal);
    if (route.kind != Route::Replay)
        return {405, "text/plain; charset=utf-8", "ERROR|only GET|", {{"Allow", "GET"}}};
    try {
        return StoreReplay(route.argument, address, contentType, body);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "brikkon-server: %s\n", error.what());
    }
    return Refuse(503, "database unavailable");
}

Reply HighscoreService::VersionReply(const std::string& address)
{
    if (!values_.Take(address, now_()))
        return Refuse(429, "too many requests");
    return Text(200, "OK|||" + settings_.newestVersion + "|" + signer_.Issue(now_()) + "|" + settings_.versionText + "|" +
                         std::string(ReplayCapability) + "|");
}

Reply HighscoreService::StoreResult(std::string_view encoded, const std::string& address)
{
    const std::int64_t now = now_();
    if (!results_.Take(address, now))
        return RefuseResult(now, address, -1, 429, "too many results");
    const auto decoded = DecodeBase32(encoded);
    if (!decoded)
        return RefuseResult(now, address, -1, 400, "undecodable result");
    const auto message = ParseResultMessage(*decoded);
    if (!message)
        return RefuseResult(now, address, -1, 400, "malformed result");
    const auto expires = signer_.Verify(message->p, now);
    if (!expires)
        return RefuseResult(now, address, message->type, 403, "invalid, expired or future p");
    const auto score = ParseScore(message->score);
    auto name = StoredText(message->name);
    auto country = StoredText(message->country);
    if (message->type < 0 || message->type >= VariantCount || !score || !name || !country ||
        message->name.size() > MaxNameLength || message->country.size() > MaxCountryLength)
        return RefuseResult(now, address, message->type, 400, "invalid result");
    if (store_.IsBanned(address))
        return RefuseResult(now, address, message->type, 403, "address banned");

    const StoredResult result{message->type, std::move(*name), *score, std::move(*country), now, address};
    if (store_.AddResult(result, message->p, *expires) == AddOutcome::TokenAlreadyUsed)
        return RefuseResult(now, address, message->type, 409, "p already used");
    Log(now, address, "stored variant " + std::to_string(result.type) + " score " + std::to_string(result.score));
    ForgetOldTokens(now);
    return Text(200, "OK|");
}

Reply HighscoreService::RefuseResult(std::int64_t now, const std::string& address, int variant, int status,
                                     std::string_view why)
{
    const std::string which = variant >= 0 && variant < VariantCount ? " variant " + std::to_string(variant) : "";
    Log(now, address, "refused" + which + ": " + std::string(why));
    return Refuse(status, why);
}

void HighscoreService::Log(std::int64_t now, const std::string& address, const std::string& what)
{
    if (settings_.log)
        settings_.log(FormatUtcTime(now) + " " + address + " " + what);
}

Reply HighscoreService::Page(std::string_view type, bool playedOnly)
{
    if (type.size() != 1 || type[0] < '0' || type[0] >= '0' + VariantCount)
        return Refuse(400, "unknown variant");
    const int variant = type[0] - '0';
    const PageView view = settings_.pages == Listing::PlayedOnly ? PageView::PlayedAlways
                          : playedOnly                           ? PageView::PlayedOnly
                                                                 : PageView::All;
    const Listing listing = view == PageView::All ? Listing::All : Listing::PlayedOnly;
    return {200, "text/html; charset=utf-8", RenderHighscorePage(variant, store_.BestResults(variant, PageLength, listing), view)};
}

Reply HighscoreService::StoreReplay(std::string_view p, const std::string& address, std::string_view contentType,
                                    std::string_view body)
{
    const std::int64_t now = now_();
    if (!replays_.Take(address, now))
        return RefuseResult(now, address, -1, 429, "too many replays");
    if (contentType != ReplayMimeType)
        return RefuseResult(now, address, -1, 415, "a replay is sent as " + std::string(ReplayMimeType));
    if (body.size() > MaxReplayBytes)
        return RefuseResult(now, address, -1, 413, "replay too large");
    if (!signer_.Verify(p, now))
        return RefuseResult(now, address, -1, 403, "invalid, expired or future p for a replay");
    if (store_.IsBanned(address))
        return RefuseResult(now, address, -1, 403, "address banned");
    const std::string token(p);
    const auto result = store_.ResultOfToken(token);
    if (!result)
        return RefuseResult(now, address, -1, 404, "no result stored with this p");
    if (result->played)
        return RefuseResult(now, address, result->type, 409, "replay already stored");
    if (const auto refusal = ReviewReplay(body, *result, settings_.replayBudget))
        return RefuseResult(now, address, result->type, refusal->status, refusal->why);
    if (!store_.AddReplay(result->id, std::string(body)))
        return RefuseResult(now, address, result->type, 409, "replay already stored");
    Log(now, address, "played variant " + std::to_string(result->type) + " score " + std::to_string(result->score));
    return Text(200, std::string(ReplayPlayedReply));
}

Reply HighscoreService::Download(std::string_view id)
{
    const auto number = ParseId(id);
    auto replay = number ? store_.ReplayOf(*number) : std::nullopt;
    if (!replay)
        return Refuse(404, "no such replay");
    const std::string file = "brikkon-" + std::to_string(replay->result.type) + "-" +
                             std::to_string(replay->result.score) + ".bkr";
    return {200, std::string(ReplayMimeType), std::move(replay->bytes),
            {{"Content-Disposition", "attachment; filename=\"" + file + "\""}}};
}

void HighscoreService::ForgetOldTokens(std::int64_t now)
{
    std::int64_t due = nextForget_.load();
    if (now < due || !nextForget_.compare_exchange_strong(due, now + ForgetInterval))
        return;
    // A copy whose clock runs behind may still take a token this copy sees
    // expired; it stays used for the skew between them.
    store_.ForgetTokens(now - TokenSigner::ClockSkew);
}

} // namespace brikkon::server
