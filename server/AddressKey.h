#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brikkon::server {

// What limits count a client by: an IPv4 address (also when written as an
// IPv4-mapped IPv6 one), or the /64 network of an IPv6 address, since one
// subscriber is given a whole /64 and picks any address in it. Text that is
// no address at all stands for itself.
struct AddressKey {
    std::array<std::uint8_t, 16> bytes{};

    bool operator==(const AddressKey&) const = default;
};

AddressKey KeyOf(std::string_view address);

// An address in IPv6's 16 bytes, IPv4 as IPv4-mapped, so that one
// comparison serves both; none for text that is no address.
struct ParsedAddress {
    std::array<std::uint8_t, 16> bytes{};
    bool ipv4 = false;
};
std::optional<ParsedAddress> ParseAddress(std::string_view text);

struct AddressKeyHash {
    std::size_t operator()(const AddressKey& key) const;
};

} // namespace brikkon::server
