/*
 * Answers the requests of the game's script. Parse turns a target into a call or a ready refusal,
 * and Handle or HandlePost passes the call to the method that does the work; WorkOf uses the same
 * Parse, so the choice of thread agrees with what is then run. A player's p links the steps:
 * VersionReply issues it, StoreResult spends it on a result, and StoreReplay finds that result by
 * it again. Rate limits and checks that need no database come before the store is asked, and a
 * StoreError from the store ends as a 503.
 */
#include "server/HighscoreService.h"

#include "protocol/Base32.h"
#include "protocol/NameEncoding.h"
#include "protocol/ResultMessage.h"
#include "protocol/ScriptRequest.h"
#include "protocol/ValueReply.h"
#include "server/HighscorePage.h"
#include "server/ReplayReview.h"
#include "server/UtcTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>

namespace brikkon::server {

namespace {

// Seconds between two clearings of expired tokens.
constexpr std::int64_t ForgetInterval = 60;

Reply Text(int status, std::string body)
{
    return {status, "text/plain; charset=utf-8", std::move(body)};
}

// Makes the reply that the script's errors share: why "not found" gives the body ERROR|not found|.
Reply Refuse(int status, std::string_view why)
{
    return Text(status, "ERROR|" + std::string(why) + "|");
}

// The game sends its texts in Windows-1252 or UTF-8, as it keeps them in
// its best scores; they are stored in UTF-8. Control characters cannot be
// typed into the game's fields, so they mean a forged result.
std::optional<std::string> StoredText(std::string_view sent)
{
    // The check runs on the decoded text, so one rule covers both encodings. In UTF-8 the control
    // characters U+0080 to U+009F are the byte 0xC2 followed by 0x80 to 0x9F; C2 85 is refused,
    // while C2 A0, the no-break space, passes.
    std::string utf8 = DecodeFieldText(sent);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1)
            return std::nullopt;
    }
    return utf8;
}

// Takes plain decimal digits up to 4294967295, the largest 32-bit value. That has ten digits,
// hence the length limit, and any ten digits fit the 64-bit value, so 9999999999 is parsed and
// then refused by the comparison rather than overflowing. The end check refuses trailing text such
// as 12x, and from_chars takes no minus sign for an unsigned type.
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

// A variant's number as sent or stored; a forged one names none.
std::optional<Variant> KnownVariant(int number)
{
    return IsVariantNumber(number) ? std::optional(VariantFromNumber(number)) : std::nullopt;
}

// The clock used when the constructor is given none; a caller can pass its own to control time.
std::int64_t SystemNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

// What a request asks for: one of the script's requests, or else the refusal.
struct HighscoreService::Route {
    // When call is set, refusal is only a default Reply and must not be sent.
    std::optional<ScriptCall> call;
    Reply refusal;
};

// Each limiter entry is a count and its window in seconds, so results_ holds an address to both a
// minute's and an hour's limit. The three limiters count apart: asking for values does not use up
// the allowance for results.
HighscoreService::HighscoreService(ResultStore& store, TokenSigner signer, ServiceSettings settings, Clock now)
    : store_(store), signer_(std::move(signer)), settings_(std::move(settings)), now_(now ? std::move(now) : SystemNow),
      values_({{settings_.limits.valuesPerMinute, 60}}),
      results_({{settings_.limits.resultsPerMinute, 60}, {settings_.limits.resultsPerHour, 3600}}),
      // A replay follows a result, so it is held to the same rate.
      replays_({{settings_.limits.resultsPerMinute, 60}, {settings_.limits.resultsPerHour, 3600}})
{
}

// The length is checked before anything is searched or decoded. Without a question mark, substr(0,
// npos) is the whole target, so the bare path still matches and is read with an empty query.
HighscoreService::Route HighscoreService::Parse(std::string_view target) const
{
    if (target.size() > MaxTargetLength)
        return {std::nullopt, Refuse(414, "request too long")};
    const std::size_t question = target.find('?');
    if (target.substr(0, question) != ScriptPath)
        return {std::nullopt, Refuse(404, "not found")};
    auto call = ReadScriptQuery(question == std::string_view::npos ? std::string_view() : target.substr(question + 1));
    if (!call)
        return {std::nullopt, Refuse(400, "unknown request")};
    return {std::move(call), {}};
}

// Must be kept in step with Handle and HandlePost: a combination that reaches the store may not be
// called Quick, or it would block the thread that answers at once. A GET of Replay and a POST of
// anything else are Quick because they end in a 405 without touching the store.
Work HighscoreService::WorkOf(std::string_view target, bool post) const
{
    const Route route = Parse(target);
    if (!route.call)
        return Work::Quick;
    switch (route.call->request) {
    case ScriptRequest::Version:
        return Work::Quick;
    case ScriptRequest::Replay:
        return post ? Work::Replay : Work::Quick;
    case ScriptRequest::Result:
    case ScriptRequest::Page:
    case ScriptRequest::PlayedPage:
    case ScriptRequest::Download:
        return post ? Work::Quick : Work::Database;
    }
    return Work::Quick;
}

Reply HighscoreService::Handle(std::string_view target, const std::string& address)
{
    Route route = Parse(target);
    if (!route.call)
        return std::move(route.refusal);
    // Refers into route, which therefore has to live until the chosen method returns.
    const std::string& argument = route.call->argument;
    try {
        switch (route.call->request) {
        case ScriptRequest::Version:
            return VersionReply(address);
        case ScriptRequest::Result:
            return StoreResult(argument, address);
        case ScriptRequest::Page:
        case ScriptRequest::PlayedPage:
            return Page(argument, route.call->request == ScriptRequest::PlayedPage);
        case ScriptRequest::Replay:
            return {405, "text/plain; charset=utf-8", "ERROR|only POST|", {{"Allow", "POST"}}};
        case ScriptRequest::Download:
            return Download(argument);
        }
    } catch (const StoreError& error) {
        // The details go to the server's own error output; the client gets just the general 503
        // below.
        std::fprintf(stderr, "brikkon-server: %s\n", error.what());
    }
    return Refuse(503, "database unavailable");
}

// Replay is the one request taken by POST. The others are answered with a 405 that names GET,
// before the body is looked at.
Reply HighscoreService::HandlePost(std::string_view target, const std::string& address, std::string_view contentType,
                                   std::string_view body)
{
    Route route = Parse(target);
    if (!route.call)
        return std::move(route.refusal);
    if (route.call->request != ScriptRequest::Replay)
        return {405, "text/plain; charset=utf-8", "ERROR|only GET|", {{"Allow", "GET"}}};
    try {
        return StoreReplay(route.call->argument, address, contentType, body);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "brikkon-server: %s\n", error.what());
    }
    return Refuse(503, "database unavailable");
}

Reply HighscoreService::VersionReply(const std::string& address)
{
    // Counted before signing, so an address over its limit is issued no further p.
    if (!values_.Take(address, now_()))
        return Refuse(429, "too many requests");
    return Text(200, WriteValueReply({.newestVersion = settings_.newestVersion,
                                      .p = signer_.Issue(now_()),
                                      .versionText = settings_.versionText,
                                      .replays = std::string(ReplayCapability)}));
}

// Checks a sent result from cheap to costly: rate, decoding, message format, p, fields, and only
// then the database. The time is read once, so the limiter, the check of p, the stored date and
// the log line agree.
Reply HighscoreService::StoreResult(std::string_view encoded, const std::string& address)
{
    const std::int64_t now = now_();
    if (!results_.Take(address, now))
        return RefuseResult(now, address, std::nullopt, 429, "too many results");
    const auto decoded = DecodeBase32(encoded);
    if (!decoded)
        return RefuseResult(now, address, std::nullopt, 400, "undecodable result");
    const auto message = ParseResultMessage(*decoded);
    if (!message)
        return RefuseResult(now, address, std::nullopt, 400, "malformed result");
    // Looked up before p is verified so that a refusal for a bad p can already name the variant in
    // the log; an unknown number is refused further down.
    const std::optional<Variant> variant = KnownVariant(message->type);
    const auto expires = signer_.Verify(message->p, now);
    if (!expires)
        return RefuseResult(now, address, variant, 403, "invalid, expired or future p");
    const auto score = ParseScore(message->score);
    auto name = StoredText(message->name);
    auto country = StoredText(message->country);
    // The lengths are those of the bytes as sent, because decoding can lengthen a text: é is one
    // byte in Windows-1252 and two in UTF-8.
    if (!variant || !score || !name || !country ||
        message->name.size() > MaxNameLength || message->country.size() > MaxCountryLength)
        return RefuseResult(now, address, variant, 400, "invalid result");
    if (store_.IsBanned(address))
        return RefuseResult(now, address, variant, 403, "address banned");

    const StoredResult result{message->type, std::move(*name), *score, std::move(*country), now, address};
    // Each copy's own limiter came first, without the database; several
    // copies share this count.
    const ResultRate rate{settings_.limits.resultsPerMinute, settings_.limits.resultsPerHour};
    // The store decides on the token and the shared rate in the same call that adds the result, so
    // this code has no gap between checking p and spending it. The expiry goes along with the
    // token.
    switch (store_.AddResult(result, message->p, *expires, rate)) {
    case AddOutcome::TokenAlreadyUsed:
        return RefuseResult(now, address, variant, 409, "p already used");
    case AddOutcome::TooMany:
        return RefuseResult(now, address, variant, 429, "too many results");
    case AddOutcome::Stored:
        break;
    }
    Log(now, address, "stored variant " + std::to_string(result.type) + " score " + std::to_string(result.score));
    ForgetOldTokens(now);
    return Text(200, std::string(OkStatus) + "|");
}

// Every refusal of a result or a replay goes through here, so that each leaves a log line with the
// same reason the client gets. The variant is empty while it is not yet known, and is then left
// out of the line.
Reply HighscoreService::RefuseResult(std::int64_t now, const std::string& address, std::optional<Variant> variant,
                                     int status, std::string_view why)
{
    const std::string which = variant ? " variant " + std::to_string(VariantNumber(*variant)) : "";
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
    const std::optional<Variant> variant = PageVariant(type);
    if (!variant)
        return Refuse(400, "unknown variant");
    // The server's setting wins over the request: with Listing::PlayedOnly even a request for the
    // plain page gives PlayedAlways. Otherwise playedOnly picks between the two views that link to
    // each other.
    const PageView view = settings_.pages == Listing::PlayedOnly ? PageView::PlayedAlways
                          : playedOnly                           ? PageView::PlayedOnly
                                                                 : PageView::All;
    const Listing listing = view == PageView::All ? Listing::All : Listing::PlayedOnly;
    return {200, "text/html; charset=utf-8", RenderHighscorePage(*variant, store_.BestResults(*variant, PageLength, listing), view)};
}

// Takes a replay for a result stored earlier with the same p, so the result has to be sent first
// and p must still be valid. The costly step, ReviewReplay, comes after all the checks that could
// refuse without it.
Reply HighscoreService::StoreReplay(std::string_view p, const std::string& address, std::string_view contentType,
                                    std::string_view body)
{
    const std::int64_t now = now_();
    if (!replays_.Take(address, now))
        return RefuseResult(now, address, std::nullopt, 429, "too many replays");
    if (contentType != ReplayMimeType)
        return RefuseResult(now, address, std::nullopt, 415, "a replay is sent as " + std::string(ReplayMimeType));
    if (body.size() > MaxReplayBytes)
        return RefuseResult(now, address, std::nullopt, 413, "replay too large");
    if (!signer_.Verify(p, now))
        return RefuseResult(now, address, std::nullopt, 403, "invalid, expired or future p for a replay");
    if (store_.IsBanned(address))
        return RefuseResult(now, address, std::nullopt, 403, "address banned");
    const std::string token(p);
    const auto result = store_.ResultOfToken(token);
    if (!result)
        return RefuseResult(now, address, std::nullopt, 404, "no result stored with this p");
    // Spares playing a replay that is no longer needed. It does not replace the check of
    // AddReplay's answer below, since another request may store a replay for this result while
    // this one is under review.
    if (result->played)
        return RefuseResult(now, address, KnownVariant(result->type), 409, "replay already stored");
    // An empty return means the replay passed; otherwise it carries the status and reason to send.
    // The budget bounds what playing it may take.
    if (const auto refusal = ReviewReplay(body, *result, settings_.replayBudget))
        return RefuseResult(now, address, KnownVariant(result->type), refusal->status, refusal->why);
    if (!store_.AddReplay(result->id, std::string(body)))
        return RefuseResult(now, address, KnownVariant(result->type), 409, "replay already stored");
    Log(now, address, "played variant " + std::to_string(result->type) + " score " + std::to_string(result->score));
    return Text(200, std::string(ReplayPlayedReply));
}

// An id that cannot be read and one without a replay get the same 404, and the store is not asked
// about the former.
Reply HighscoreService::Download(std::string_view id)
{
    const auto number = DownloadId(id);
    auto replay = number ? store_.ReplayOf(*number) : std::nullopt;
    if (!replay)
        return Refuse(404, "no such replay");
    // Built from numbers alone, so the quoted file name in the header needs no escaping: type 2
    // with score 5000 gives brikkon-2-5000.bkr.
    const std::string file = "brikkon-" + std::to_string(replay->result.type) + "-" +
                             std::to_string(replay->result.score) + ".bkr";
    return {200, std::string(ReplayMimeType), std::move(replay->bytes),
            {{"Content-Disposition", "attachment; filename=\"" + file + "\""}}};
}

// Called after a stored result, from any thread, and does its work at most once per
// ForgetInterval. The first call clears, as nextForget_ starts at 0; at time 1000 it moves the
// mark to 1060, and calls up to 1059 return at once. When several threads find it due together,
// the exchange succeeds for one and the rest leave.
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
