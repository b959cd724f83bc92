/*
 * Keeps a list of trusted networks and uses it to walk a forwarding list back to the client. Add
 * parses and stores a network, Contains compares the leading bits of an address with each stored
 * one until a match, and ClientOf asks Contains again after every hop it steps to. Prefix lengths
 * count over 16 bytes for both address families.
 */
#include "server/TrustedProxies.h"

#include "server/AddressKey.h"

#include <charconv>
#include <cstring>

namespace brikkon::server {

namespace {

constexpr int MappedBits = 96;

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
    const auto address = ParseAddress(network.substr(0, slash));
    if (!address)
        return false;
    const int own = address->ipv4 ? 32 : 128;
    int bits = own;
    if (slash != std::string_view::npos) {
        const std::string_view given = network.substr(slash + 1);
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), bits);
        // The number must fill the whole rest of the text, so an empty length, 8x or an IPv4
        // length of 33 is refused before anything is stored.
        if (given.empty() || error != std::errc() || end != given.data() + given.size() || bits < 0 || bits > own)
            return false;
    }
    networks_.push_back({address->bytes, bits + (address->ipv4 ? MappedBits : 0)});
    return true;
}

bool TrustedProxies::Contains(std::string_view text) const
{
    const auto address = ParseAddress(text);
    if (!address)
        return false;
    for (const Network& network : networks_) {
        const int whole = network.bits / 8;
        const int rest = network.bits % 8;
        // An IPv4 /12 is stored as 108 bits: 13 whole bytes, rest 4, mask 0xF0. With rest 0 the
        // byte at whole is not read, as at 128 bits whole is 16, one past the array.
        const auto mask = static_cast<std::uint8_t>(0xFF00 >> rest);
        if (std::memcmp(network.bytes.data(), address->bytes.data(), static_cast<std::size_t>(whole)) == 0 &&
            (rest == 0 || ((network.bytes[whole] ^ address->bytes[whole]) & mask) == 0))
            return true;
    }
    return false;
}

std::string TrustedProxies::ClientOf(const std::string& from, std::string_view forwarded) const
{
    std::string client = from;
    while (Contains(client) && !Trim(forwarded).empty()) {
        // Hops are taken from the right: with "A, B" and a trusted peer, B becomes the client, and
        // A only if B is trusted too.
        const std::size_t comma = forwarded.rfind(',');
        const std::string_view hop = Trim(comma == std::string_view::npos ? forwarded : forwarded.substr(comma + 1));
        forwarded = comma == std::string_view::npos ? std::string_view() : forwarded.substr(0, comma);
        if (!ParseAddress(hop))
            break;
        client = hop;
    }
    return client;
}

} // namespace brikkon::server
