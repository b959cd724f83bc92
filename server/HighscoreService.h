#pragma once

#include "core/ReplayRunner.h"
#include "protocol/NameEncoding.h"
#include "protocol/ReplayUpload.h"
#include "server/RateLimiter.h"
#include "server/ResultStore.h"
#include "server/TokenSigner.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brikkon::server {

struct Reply {
    int status = 200;
    std::string contentType;
    std::string body;
    // Beyond the ones every answer has (Content-Disposition, Allow).
    std::vector<std::pair<std::string, std::string>> headers{};
};

// Where answering a request runs: at once, where it may wait for the
// database, or where a replay is played (which takes a while).
enum class Work { Quick, Database, Replay };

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
    // Gets a line for every stored and every refused result and replay; none
    // when empty.
    std::function<void(const std::string&)> log{};
    // What playing one sent replay may take.
    ReplayBudget replayBudget{};
    // PlayedOnly: the pages leave out results without a played replay.
    Listing pages = Listing::All;
};

// The requests of the game's script, without the HTTP around them: the value
// and version reply, a sent result, the highscore page, and a sent replay of
// a stored result with its download, each from a client address. Safe to
// call from many threads at once.
class HighscoreService {
public:
    static constexpr std::size_t MaxTargetLength = 4096;
    static constexpr std::size_t MaxNameLength = NameFieldSize;       // bytes as sent
    static constexpr std::size_t MaxCountryLength = CountryFieldSize; // bytes as sent
    static constexpr int PageLength = 100;
    static constexpr std::size_t MaxReplayBytes = MaxReplayUploadBytes;

    using Clock = std::function<std::int64_t()>; // seconds since 1970

    HighscoreService(ResultStore& store, TokenSigner signer, ServiceSettings settings, Clock now = {});

    // A GET; `target` is the request's path with its query, as sent.
    Reply Handle(std::string_view target, const std::string& address);
    // A POST with its body (a replay file), sent as `contentType`.
    Reply HandlePost(std::string_view target, const std::string& address, std::string_view contentType,
                     std::string_view body);

    // Where answering a GET (or a POST) of `target` runs; a version check or
    // a refused request is quick. Only a POST whose work is a replay has its
    // body read, up to MaxReplayBytes.
    Work WorkOf(std::string_view target, bool post) const;

private:
    struct Route;
    Route Parse(std::string_view target) const;
    Reply VersionReply(const std::string& address);
    Reply StoreResult(std::string_view encoded, const std::string& address);
    Reply Page(std::string_view type, bool playedOnly);
    Reply StoreReplay(std::string_view p, const std::string& address, std::string_view contentType,
                      std::string_view body);
    Reply Download(std::string_view id);
    Reply RefuseResult(std::int64_t now, const std::string& address, std::optional<Variant> variant, int status,
                       std::string_view why);
    void Log(std::int64_t now, const std::string& address, const std::string& what);
    void ForgetOldTokens(std::int64_t now);

    ResultStore& store_;
    TokenSigner signer_;
    ServiceSettings settings_;
    Clock now_;
    RateLimiter values_;
    RateLimiter results_;
    RateLimiter replays_;
    std::atomic<std::int64_t> nextForget_{0};
};

} // namespace brikkon::server
