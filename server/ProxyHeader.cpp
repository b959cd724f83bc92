/*
 * Recognises a PROXY protocol header at the front of a connection's bytes and extracts the
 * client's address from it. ReadProxyHeader picks the version by its signature and leaves the rest
 * to ReadText or ReadBinary. Nothing is kept between calls, so after Partial the caller passes the
 * same beginning again with more bytes behind it. After Complete, `length` tells how many bytes
 * come before the client's own.
 */
#include "server/ProxyHeader.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace brikkon::server {

namespace {

using State = ProxyHeader::State;

constexpr std::string_view TextSignature = "PROXY ";
// The length is given because the literal holds a NUL: without it the view would end after the
// first four bytes.
constexpr std::string_view BinarySignature{"\r\n\r\n\0\r\nQUIT\n", 12};
// A version 1 line, its CRLF included, is at most 107 bytes.
constexpr std::size_t MaxTextLine = 107;

bool Begins(std::string_view bytes, std::string_view signature)
{
    // Compares only as many bytes as both have, so a short input matches whatever it may still
    // become: "PR" begins "PROXY ", "PU" does not.
    return bytes.substr(0, signature.size()) == signature.substr(0, std::min(bytes.size(), signature.size()));
}

std::vector<std::string_view> Words(std::string_view line)
{
    // Two spaces in a row give an empty word, which upsets the count of words in ReadText. An
    // empty line gives one empty word, so words[0] exists.
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool IsPort(std::string_view text)
{
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be the number, without leading zeros: "0" and "8080" pass, "080" and
    // "80x" do not.
    return error == std::errc() && end == text.data() + text.size() && port <= 65535 && !(text.size() > 1 && text[0] == '0');
}

// An address as inet_ntop writes it, or empty when `text` is not one of `family`.
std::string Canonical(int family, std::string_view text)
{
    unsigned char bytes[16];
    char written[INET6_ADDRSTRLEN];
    // inet_pton needs a terminated string, which a view into the line is not.
    const std::string copy(text);
    if (inet_pton(family, copy.c_str(), bytes) != 1 || !inet_ntop(family, bytes, written, sizeof written))
        return {};
    return written;
}

ProxyHeader ReadText(std::string_view bytes)
{
    const std::size_t end = bytes.find("\r\n");
    // With 106 bytes and no CRLF the line can still end in time; with 107 it cannot.
    if (end == std::string_view::npos)
        return {bytes.size() < MaxTextLine ? State::Partial : State::Invalid};
    if (end + 2 > MaxTextLine)
        return {State::Invalid};
    const auto words = Words(bytes.substr(TextSignature.size(), end - TextSignature.size()));
    if (words[0] == "UNKNOWN")
        return {State::Complete, end + 2};
    const int family = words[0] == "TCP4" ? AF_INET : words[0] == "TCP6" ? AF_INET6 : AF_UNSPEC;
    // The five words are family, source, destination and their two ports; both addresses must be
    // of the family named.
    if (family == AF_UNSPEC || words.size() != 5 || Canonical(family, words[2]).empty() || !IsPort(words[3]) ||
        !IsPort(words[4]))
        return {State::Invalid};
    std::string client = Canonical(family, words[1]);
    if (client.empty())
        return {State::Invalid};
    return {State::Complete, end + 2, std::move(client)};
}

ProxyHeader ReadBinary(std::string_view bytes)
{
    constexpr std::size_t Fixed = 16;
    if (bytes.size() < Fixed)
        return {State::Partial};
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // Bytes 14 and 15 hold, high byte first, the length of what follows the fixed part: 0 and 12
    // make 28 in all.
    const std::size_t length = Fixed + (std::size_t{byte(14)} << 8 | byte(15));
    const unsigned version = byte(12) >> 4;
    const unsigned command = byte(12) & 0xF;
    // Tested before waiting for the rest, so an oversized header is refused as soon as it
    // announces its length.
    if (version != 2 || command > 1 || length > MaxProxyHeaderBytes)
        return {State::Invalid};
    if (bytes.size() < length)
        return {State::Partial};
    // LOCAL: the balancer's own connection, a health check.
    if (command == 0)
        return {State::Complete, length};
    const unsigned family = byte(13) >> 4;
    const unsigned transport = byte(13) & 0xF;
    const std::size_t addressBytes = family == 1 ? 4 : family == 2 ? 16 : 0;
    if (transport != 1 || addressBytes == 0)
        return {State::Complete, length};
    // Two addresses and two ports of 2 bytes must fit: 28 bytes for IPv4, 52 for IPv6. Anything
    // beyond is covered by `length` and not read.
    if (length < Fixed + 2 * addressBytes + 4)
        return {State::Invalid};
    char written[INET6_ADDRSTRLEN];
    inet_ntop(family == 1 ? AF_INET : AF_INET6, bytes.data() + Fixed, written, sizeof written);
    return {State::Complete, length, written};
}

} // namespace

ProxyHeader ReadProxyHeader(std::string_view bytes)
{
    if (bytes.empty())
        return {State::Partial};
    if (Begins(bytes, TextSignature))
        return bytes.size() < TextSignature.size() ? ProxyHeader{State::Partial} : ReadText(bytes);
    if (Begins(bytes, BinarySignature))
        return bytes.size() < BinarySignature.size() ? ProxyHeader{State::Partial} : ReadBinary(bytes);
    return {State::Absent};
}

} // namespace brikkon::server
