#pragma once

#include "online/codec/NameEncoding.h"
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

struct ServiceSettings {
    std::string newestVersion;
    std::string versionText;
};

// The three requests of the game's script, without the HTTP around them: the
// value and version reply, a sent result and the highscore page. Safe to call
// from many threads at once.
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
    Reply Handle(std::string_view target);

private:
    Reply VersionReply();
    Reply StoreResult(std::string_view encoded);
    Reply Page(std::string_view type);
    void ForgetOldTokens(std::int64_t now);

    ResultStore& store_;
    TokenSigner signer_;
    ServiceSettings settings_;
    Clock now_;
    std::atomic<std::int64_t> nextForget_{0};
};

} // namespace brikkon::server
