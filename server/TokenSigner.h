#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brikkon::server {

// The value p handed out before a result is sent: the time it was made, a
// random part and a signature over both with the server's secret, written in
// the result alphabet. Any copy of the server with the same secret accepts
// it until it expires; that it is used only once is the store's business.
class TokenSigner {
public:
    static constexpr std::int64_t Lifetime = 600; // seconds
    // How far the clocks of copies sharing the secret may differ: a token
    // made further ahead of `now` than this is refused.
    static constexpr std::int64_t ClockSkew = 60;

    explicit TokenSigner(std::string secret);

    std::string Issue(std::int64_t now) const;

    // When the token expires, if this server signed it, it has not expired
    // at `now` and it was not made more than ClockSkew after `now`.
    std::optional<std::int64_t> Verify(std::string_view token, std::int64_t now) const;

private:
    std::string Sign(std::string_view data) const;

    std::string secret_;
};

// A secret good enough to sign with, from the operating system's random
// source.
std::string MakeRandomSecret();

} // namespace brikkon::server
