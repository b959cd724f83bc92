/*
 * Checks how the limiter hands out its buckets: which address gives way when the table is full,
 * and which addresses share one. The time is passed in and stays at 100, so no bucket refills
 * during a case and a second Take from it is refused.
 */
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

#include <string>

namespace brikkon::server {
namespace {

// Spreads n over the three lower octets: 999 gives 10.0.3.231.
std::string Address(int n)
{
    return "10." + std::to_string(n >> 16 & 255) + "." + std::to_string(n >> 8 & 255) + "." + std::to_string(n & 255);
}

TEST(RateLimiterTest, AFullTableForgetsTheAddressUnseenLongestAndTakesANewPlayer)
{
    constexpr int Capacity = 1000;
    RateLimiter limiter({{1, 3600}}, Capacity);
    for (int i = 0; i < Capacity; ++i)
        ASSERT_TRUE(limiter.Take(Address(i), 100));
    // Even a refused Take counts as seeing the address, which leaves Address(1) as the oldest.
    EXPECT_FALSE(limiter.Take(Address(0), 100)) << "seen again, so the newest";

    EXPECT_TRUE(limiter.Take("192.0.2.1", 100)) << "a new player is taken although every bucket is in use";
    EXPECT_FALSE(limiter.Take("192.0.2.1", 100));
    EXPECT_TRUE(limiter.Take(Address(1), 100)) << "the address unseen longest was forgotten for it";
    EXPECT_FALSE(limiter.Take(Address(0), 100)) << "a recent address keeps its empty bucket";
}

TEST(RateLimiterTest, AnIPv6ClientIsCountedByItsSlash64AndAMappedIPv4AddressAsItself)
{
    const struct {
        const char* first;
        const char* second;
        bool shared;
    } cases[] = {
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:fffe", true},
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
        {"192.0.2.7", "::ffff:192.0.2.7", true},
        {"192.0.2.7", "192.0.2.8", false},
        {"::ffff:192.0.2.7", "::ffff:192.0.2.8", false},
        {"not an address", "not an address", true},
        {"not an address", "another text", false},
    };
    for (const auto& c : cases) {
        // Each bucket allows one Take, so the second is refused exactly when both texts fall into
        // the same bucket.
        RateLimiter limiter({{1, 60}});
        ASSERT_TRUE(limiter.Take(c.first, 100));
        EXPECT_EQ(limiter.Take(c.second, 100), !c.shared) << c.first << " then " << c.second;
    }
}

} // namespace
} // namespace brikkon::server
