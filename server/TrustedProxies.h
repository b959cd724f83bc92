#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brikkon::server {

// The balancers whose word on the client's address is taken: networks in
// CIDR notation, IPv4 or IPv6. From anywhere else what a request says of its
// client is ignored.
class TrustedProxies {
public:
    // "ADDRESS/BITS" or a lone ADDRESS; false (and nothing added) when it is
    // neither.
    bool Add(std::string_view network);
    bool Empty() const { return networks_.empty(); }
    bool Contains(std::string_view address) const;

    // The client of a request that came from `from` (the connection's
    // peer, or the client its PROXY header named) with the X-Forwarded-For
    // list `forwarded`: while the hop at hand is trusted, the one before it
    // in the list. A hop that is no address ends the walk at the proxy that
    // wrote it.
    std::string ClientOf(const std::string& from, std::string_view forwarded) const;

private:
    struct Network {
        std::array<std::uint8_t, 16> bytes;
        int bits;
    };
    std::vector<Network> networks_;
};

} // namespace brikkon::server
