/*
 * Checks how the server learns a client's address behind a balancer: from a PROXY header in front
 * of the connection's bytes, or from a list of forwarded hops. The first table feeds raw bytes to
 * ReadProxyHeader and tells complete, partial, invalid and absent headers apart. The second test
 * builds one set of trusted ranges and asks ClientOf about a peer and the list it forwarded. Rows
 * are independent of each other in both.
 */
#include "server/ProxyHeader.h"
#include "server/TrustedProxies.h"

#include <gtest/gtest.h>

#include <string>

namespace brikkon::server {
namespace {

using State = ProxyHeader::State;

// Builds a version 2 header: 12 signature bytes, version and command in one byte, family, and a
// two-byte length, high byte first, before the addresses. These 16 fixed bytes plus 12 for IPv4
// give the 28 expected below.
std::string Binary(unsigned char command, unsigned char family, std::string addresses)
{
    // The explicit 12 is needed because the signature holds a zero byte, where a plain C string
    // would end.
    std::string header("\r\n\r\n\0\r\nQUIT\n", 12);
    header += static_cast<char>(0x20 | command);
    header += static_cast<char>(family);
    header += static_cast<char>(addresses.size() >> 8);
    header += static_cast<char>(addresses.size() & 0xFF);
    return header + addresses;
}

TEST(ProxyHeaderTest, BothVersionsNameTheClientAndAnythingElseIsToldApart)
{
    const std::string tcp4("\xC6\x33\x64\x07" "\x7F\x00\x00\x01" "\x30\x39" "\x21\xC2", 12);
    const std::string tcp6 = std::string("\x20\x01\x0D\xB8", 4) + std::string(11, '\0') + "\x01" + std::string(16, '\0') +
                             std::string("\x30\x39\x21\xC2", 4);
    // The length counts the header alone: the first row's line is 46 bytes with its line end, and
    // the "GET /" behind it belongs to the request.
    const struct {
        const char* what;
        std::string bytes;
        State state;
        std::size_t length;
        std::string client;
    } cases[] = {
        {"text, IPv4", "PROXY TCP4 198.51.100.7 127.0.0.1 12345 8642\r\nGET /", State::Complete, 46, "198.51.100.7"},
        {"text, IPv6", "PROXY TCP6 2001:db8::1 ::1 12345 8642\r\n", State::Complete, 39, "2001:db8::1"},
        {"text, unknown", "PROXY UNKNOWN\r\n", State::Complete, 15, ""},
        {"text, cut short", "PROXY TCP4 198.51.", State::Partial, 0, ""},
        {"signature cut short", "PRO", State::Partial, 0, ""},
        {"text, an address of the other family", "PROXY TCP4 2001:db8::1 127.0.0.1 1 2\r\n", State::Invalid, 0, ""},
        {"text, a port out of range", "PROXY TCP4 198.51.100.7 127.0.0.1 65536 8642\r\n", State::Invalid, 0, ""},
        {"text, a missing port", "PROXY TCP4 198.51.100.7 127.0.0.1 8642\r\n", State::Invalid, 0, ""},
        {"text, no line end in 107 bytes", "PROXY TCP4 " + std::string(120, '1'), State::Invalid, 0, ""},
        {"binary, IPv4", Binary(1, 0x11, tcp4) + "GET", State::Complete, 28, "198.51.100.7"},
        {"binary, IPv6", Binary(1, 0x21, tcp6), State::Complete, 52, "2001:db8::1"},
        {"binary, the balancer's own check", Binary(0, 0x00, ""), State::Complete, 16, ""},
        {"binary, cut short", Binary(1, 0x11, tcp4).substr(0, 20), State::Partial, 0, ""},
        {"binary, version 3", Binary(1, 0x11, tcp4).replace(12, 1, "\x31"), State::Invalid, 0, ""},
        {"binary, addresses shorter than their family", Binary(1, 0x11, tcp4.substr(0, 6)), State::Invalid, 0, ""},
        {"plain HTTP", "GET /cgi-bin/version.pl HTTP/1.1\r\n", State::Absent, 0, ""},
    };
    for (const auto& c : cases) {
        const ProxyHeader header = ReadProxyHeader(c.bytes);
        EXPECT_EQ(header.state, c.state) << c.what;
        if (c.state == State::Complete) {
            EXPECT_EQ(header.length, c.length) << c.what;
            EXPECT_EQ(header.client, c.client) << c.what;
        }
    }
}

TEST(TrustedProxiesTest, TheClientIsTheLastHopNoTrustedProxyVouchesFor)
{
    TrustedProxies proxies;
    ASSERT_TRUE(proxies.Add("10.0.0.0/8"));
    ASSERT_TRUE(proxies.Add("192.0.2.1"));
    ASSERT_TRUE(proxies.Add("2001:db8:aa::/48"));
    const struct {
        const char* from;
        const char* forwarded;
        const char* client;
    } cases[] = {
        {"203.0.113.9", "198.51.100.7", "203.0.113.9"},
        {"10.1.2.3", "198.51.100.7", "198.51.100.7"},
        {"10.1.2.3", "", "10.1.2.3"},
        {"10.1.2.3", "6.6.6.6, 198.51.100.7, 192.0.2.1,10.9.9.9", "198.51.100.7"},
        {"192.0.2.1", "10.0.0.1, 10.0.0.2", "10.0.0.1"},
        {"192.0.2.2", "198.51.100.7", "192.0.2.2"},
        {"2001:db8:aa:ffff::1", "2001:db8:bb::5", "2001:db8:bb::5"},
        {"2001:db8:ab::1", "198.51.100.7", "2001:db8:ab::1"},
        {"10.1.2.3", "198.51.100.7, forged text", "10.1.2.3"},
        {"10.1.2.3", "198.51.100.7, ", "10.1.2.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proxies.ClientOf(c.from, c.forwarded), c.client) << c.from << " forwarding " << c.forwarded;
    for (const char* unusable : {"10.0.0.0/33", "10.0.0.0/", "10.0.0/8", "2001:db8::/129", "any", "10.0.0.0/8x", ""})
        EXPECT_FALSE(TrustedProxies().Add(unusable)) << unusable;
}

} // namespace
} // namespace brikkon::server
