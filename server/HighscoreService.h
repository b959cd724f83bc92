#pragma once

#include "protocol/NameEncoding.h"
#include "server/RateLimiter.h"
#include "server/ResultStore.h"
#include "server/TokenSigner.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brikkon::server {

struct Reply {
    int status = 200;
    std::string contentType;
    std::string body;
};

// Requests per client address; 0 lifts a limit.
struct AddressLimits {
    int valuesPerMinute = 30;
    int resultsPerMinute = 10;
    int resultsPerHour = 30;
};

struct ServiceSettings {
    std::string newestVersion;
    std::string versionText;
    AddressLimits limits{};
    // Gets a line for every stored and every refused result; none when empty.
    std::function<void(const std::string&)> log{};
};

// The three requests of the game's script, without the HTTP around them: the
// value and version reply, a sent result and the highscore page, each from a
// client address. Safe to call from many threads at once.
class HighscoreService {
public:
    static constexpr std::string_view ScriptPath = "/cgi-bin/version.pl";
    static constexpr std::size_t MaxTargetLength = 4096;
    static constexpr std::size_t MaxNameLength = NameFieldSize;       // bytes as sent
    static constexpr std::size_t MaxCountryLength = CountryFieldSize; // bytes as sent
    static constexpr int PageLength = 100;

    using Clock = std::function<std::int64_t()>; // seconds since 1970

    HighscoreService(ResultStore& store, TokenSigner signer, ServiceSettings settings, Clock now = {});

    // `target` is the request's path with its query, as sent.
    Reply Handle(std::string_view target, const std::string& address);

    // Whether answering `target` may wait for the database; a version check
    // or a refused request never does.
    bool NeedsStore(std::string_view target) const;

private:
    struct Route;
    Route Parse(std::string_view target) const;
    Reply VersionReply(const std::string& address);
    Reply StoreResult(std::string_view encoded, const std::string& address);
    Reply Page(std::string_view type);
    Reply RefuseResult(std::int64_t now, const std::string& address, int variant, int status, std::string_view why);
    void Log(std::int64_t now, const std::string& address, const std::string& what);
    void ForgetOldTokens(std::int64_t now);

    ResultStore& store_;
    TokenSigner signer_;
    ServiceSettings settings_;
    Clock now_;
    RateLimiter values_;
    RateLimiter results_;
    std::atomic<std::int64_t> nextForget_{0};
};

} // namespace brikkon::server
