#include "server/TrustedProxies.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>
#include <optional>

namespace brikkon::server {

namespace {

constexpr std::uint8_t MappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
constexpr int MappedBits = 96;

// IPv4 as IPv4-mapped IPv6, so that one comparison serves both; with the
// bits the address's own family has.
std::optional<std::pair<std::array<std::uint8_t, 16>, int>> Parse(std::string_view text)
{
    std::array<std::uint8_t, 16> bytes{};
    const std::string copy(text);
    if (inet_pton(AF_INET, copy.c_str(), bytes.data() + 12) == 1) {
        std::memcpy(bytes.data(), MappedPrefix, sizeof MappedPrefix);
        return std::pair{bytes, 32};
    }
    if (inet_pton(AF_INET6, copy.c_str(), bytes.data()) == 1)
        return std::pair{bytes, 128};
    return std::nullopt;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool TrustedProxies::Add(std::string_view network)
{
    const std::size_t slash = network.find('/');
    const auto address = Parse(network.substr(0, slash));
    if (!address)
        return false;
    int bits = address->second;
    if (slash != std::string_view::npos) {
        const std::string_view given = network.substr(slash + 1);
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), bits);
        if (given.empty() || error != std::errc() || end != given.data() + given.size() || bits < 0 || bits > address->second)
            return false;
    }
    networks_.push_back({address->first, bits + (address->second == 32 ? MappedBits : 0)});
    return true;
}

bool TrustedProxies::Contains(std::string_view text) const
{
    const auto address = Parse(text);
    if (!address)
        return false;
    for (const Network& network : networks_) {
        const int whole = network.bits / 8;
        const int rest = network.bits % 8;
        const auto mask = static_cast<std::uint8_t>(0xFF00 >> rest);
        if (std::memcmp(network.bytes.data(), address->first.data(), static_cast<std::size_t>(whole)) == 0 &&
            (rest == 0 || ((network.bytes[whole] ^ address->first[whole]) & mask) == 0))
            return true;
    }
    return false;
}

std::string TrustedProxies::ClientOf(const std::string& from, std::string_view forwarded) const
{
    std::string client = from;
    while (Contains(client) && !Trim(forwarded).empty()) {
        const std::size_t comma = forwarded.rfind(',');
        const std::string_view hop = Trim(comma == std::string_view::npos ? forwarded : forwarded.substr(comma + 1));
        forwarded = comma == std::string_view::npos ? std::string_view() : forwarded.substr(0, comma);
        if (!Parse(hop))
            break;
        client = hop;
    }
    return client;
}

} // namespace brikkon::server
