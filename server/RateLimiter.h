#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace brikkon::server {

// `count` requests per `seconds`; a count of 0 lifts the limit.
struct RateLimit {
    int count = 0;
    std::int64_t seconds = 60;
};

// Token buckets per client address: a bucket holds up to `count` requests
// and refills evenly over `seconds`, so a burst is allowed and a steady
// stream is held to the rate. Safe to use from many threads.
class RateLimiter {
public:
    // At most this many addresses are followed; full buckets are forgotten
    // first, and when all are in use a new address is refused.
    static constexpr std::size_t MaxAddresses = 100000;

    explicit RateLimiter(std::vector<RateLimit> limits);

    // Takes one request from every bucket of `address`; false (and nothing
    // taken) when one of them is empty.
    bool Take(std::string_view address, std::int64_t now);

private:
    struct Bucket {
        double tokens = 0;
        std::int64_t updated = 0;
    };
    using Buckets = std::vector<Bucket>;

    void Refill(Buckets& buckets, std::int64_t now) const;
    bool Full(const Buckets& buckets) const;
    void ForgetFull(std::int64_t now);

    std::vector<RateLimit> limits_;
    std::mutex mutex_;
    std::map<std::string, Buckets, std::less<>> addresses_;
};

} // namespace brikkon::server
