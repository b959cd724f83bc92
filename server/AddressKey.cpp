/*
 * Turns the text of a client's address into 16 bytes that can be compared and hashed. ParseAddress
 * brings IPv4 and IPv6 into one form, and KeyOf cuts that down to the part a client is counted by.
 */
#include "server/AddressKey.h"

#include <arpa/inet.h>

#include <cstring>
#include <functional>
#include <string>

namespace brikkon::server {

namespace {

constexpr std::uint8_t MappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
// Marks a key made from other text: its network, fe00::/64, is unassigned,
// so no client has it.
constexpr std::uint8_t OtherText = 0xFE;

} // namespace

std::optional<ParsedAddress> ParseAddress(std::string_view text)
{
    ParsedAddress address;
    // inet_pton reads up to a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    if (inet_pton(AF_INET, copy.c_str(), address.bytes.data() + 12) == 1) {
        std::memcpy(address.bytes.data(), MappedPrefix, sizeof MappedPrefix);
        address.ipv4 = true;
        return address;
    }
    if (inet_pton(AF_INET6, copy.c_str(), address.bytes.data()) == 1)
        return address;
    return std::nullopt;
}

AddressKey KeyOf(std::string_view address)
{
    AddressKey key;
    if (const auto parsed = ParseAddress(address)) {
        key.bytes = parsed->bytes;
        // The bytes decide, not the ipv4 flag: a mapped address written as IPv6 leaves the flag
        // false, and clearing its last eight bytes would give all such clients one key.
        if (std::memcmp(key.bytes.data(), MappedPrefix, sizeof MappedPrefix) != 0)
            std::memset(key.bytes.data() + 8, 0, 8);
        return key;
    }
    key.bytes[0] = OtherText;
    const std::size_t hash = std::hash<std::string_view>{}(address);
    // This needs a std::size_t of at most eight bytes, the room left in the key.
    std::memcpy(key.bytes.data() + 8, &hash, sizeof hash);
    return key;
}

std::size_t AddressKeyHash::operator()(const AddressKey& key) const
{
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(key.bytes.data()), key.bytes.size()));
}

} // namespace brikkon::server
