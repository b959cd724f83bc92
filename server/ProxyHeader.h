#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brikkon::server {

// The PROXY protocol header (version 1, text, or version 2, binary) a
// balancer puts before the bytes of the client it passes on.
struct ProxyHeader {
    enum class State {
        Absent,   // the bytes begin otherwise: plain HTTP
        Partial,  // a header's beginning; more bytes are needed
        Invalid,  // a header that breaks the protocol
        Complete, // `length` bytes long; `client` empty for a connection of
                  // the balancer's own (LOCAL, UNKNOWN, or not TCP)
    };
    State state = State::Absent;
    std::size_t length = 0;
    std::string client{};
};

// Longer headers are refused: room for every address family and a few
// extensions.
constexpr std::size_t MaxProxyHeaderBytes = 536;

// Reads the header at the start of `bytes`, the first bytes of a connection.
ProxyHeader ReadProxyHeader(std::string_view bytes);

} // namespace brikkon::server
