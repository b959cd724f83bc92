#pragma once

#include "server/AddressKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brikkon::server {

// `count` requests per `seconds`; a count of 0 lifts the limit.
struct RateLimit {
    int count = 0;
    std::int64_t seconds = 60;
};

// Token buckets per client address (see AddressKey): a bucket holds up to
// `count` requests and refills evenly over `seconds`, so a burst is allowed
// and a steady stream is held to the rate. Safe to use from many threads;
// each request costs the same whatever the table holds.
class RateLimiter {
public:
    // At most two limits are kept, which the server's requests need.
    static constexpr std::size_t MaxLimits = 2;
    // Addresses followed by default; beyond them the one unseen longest is
    // forgotten, so that a flood of addresses pushes out its own rather
    // than keeps new players out.
    static constexpr std::size_t DefaultCapacity = 100000;

    explicit RateLimiter(const std::vector<RateLimit>& limits, std::size_t capacity = DefaultCapacity);

    // Takes one request from every bucket of `address`; false (and nothing
    // taken) when one of them is empty.
    bool Take(std::string_view address, std::int64_t now);

private:
    struct Bucket {
        double tokens = 0;
        std::int64_t updated = 0;
    };
    // One followed address, linked from the most to the least recently seen.
    struct Entry {
        AddressKey key;
        std::array<Bucket, MaxLimits> buckets;
        std::uint32_t newer = None;
        std::uint32_t older = None;
    };
    static constexpr std::uint32_t None = UINT32_MAX;

    std::uint32_t Find(const AddressKey& key, std::int64_t now);
    void Unlink(std::uint32_t index);
    void LinkNewest(std::uint32_t index);

    std::vector<RateLimit> limits_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::unordered_map<AddressKey, std::uint32_t, AddressKeyHash> index_;
    std::uint32_t newest_ = None;
    std::uint32_t oldest_ = None;
};

} // namespace brikkon::server
