/*
 * Holds each client address to token buckets, one per limit, in a table that stops growing at its
 * capacity. Take gets the address's entry from Find, refills its buckets and then decides. Entries
 * stay in one vector and are linked by their positions in order of last use, while index_ leads
 * from a key to its position. The vector, the links and the index must agree, so they change
 * together under mutex_.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace brikkon::server {

// The capacity is at least 1 because Find reuses the oldest entry of a full table, and there must
// be one.
RateLimiter::RateLimiter(const std::vector<RateLimit>& limits, std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1))
{
    // Dropping periods of 0 or less also keeps Take from dividing by zero.
    std::copy_if(limits.begin(), limits.end(), std::back_inserter(limits_),
                 [](const RateLimit& limit) { return limit.count > 0 && limit.seconds > 0; });
    limits_.resize(std::min(limits_.size(), MaxLimits));
    // Room for the whole table from the start: no request pays for its
    // growth. The pages are taken as addresses come.
    if (!limits_.empty()) {
        entries_.reserve(capacity_);
        index_.reserve(capacity_);
    }
}

bool RateLimiter::Take(std::string_view address, std::int64_t now)
{
    if (limits_.empty())
        return true;
    const AddressKey key = KeyOf(address);
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[Find(key, now)];
    bool allowed = true;
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        Bucket& bucket = entry.buckets[i];
        const RateLimit& limit = limits_[i];
        // A clock stepped back refills nothing.
        const auto elapsed = static_cast<double>(std::max<std::int64_t>(0, now - bucket.updated));
        // With 30 per 60 seconds, 10 seconds add 5 tokens, never beyond 30. Fractions are kept, so
        // frequent requests lose no refill.
        bucket.tokens = std::min<double>(limit.count, bucket.tokens + elapsed * limit.count / static_cast<double>(limit.seconds));
        // Kept at the latest time seen, or a clock that steps back and recovers would refill the
        // same seconds twice.
        bucket.updated = std::max(bucket.updated, now);
        allowed = allowed && bucket.tokens >= 1;
    }
    // Taken in a second pass, so that a request refused by one limit costs nothing in the other.
    if (allowed)
        for (std::size_t i = 0; i < limits_.size(); ++i)
            entry.buckets[i].tokens -= 1;
    return allowed;
}

// The entry of `key`, made the newest; a new one starts with full buckets,
// in the place of the oldest when the table is full.
std::uint32_t RateLimiter::Find(const AddressKey& key, std::int64_t now)
{
    const auto found = index_.find(key);
    std::uint32_t index = 0;
    if (found != index_.end()) {
        index = found->second;
        Unlink(index);
    } else {
        if (entries_.size() < capacity_) {
            index = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        } else {
            index = oldest_;
            Unlink(index);
            // The old key must leave the index before the slot changes hands, or it would lead to
            // the new address's buckets.
            index_.erase(entries_[index].key);
        }
        Entry& entry = entries_[index];
        entry.key = key;
        for (std::size_t i = 0; i < limits_.size(); ++i)
            entry.buckets[i] = {static_cast<double>(limits_[i].count), now};
        index_.emplace(key, index);
    }
    LinkNewest(index);
    return index;
}

void RateLimiter::Unlink(std::uint32_t index)
{
    // Joins the two neighbours to each other; at an end of the list, newest_ or oldest_ moves
    // instead.
    Entry& entry = entries_[index];
    (entry.newer == None ? newest_ : entries_[entry.newer].older) = entry.older;
    (entry.older == None ? oldest_ : entries_[entry.older].newer) = entry.newer;
    entry.newer = entry.older = None;
}

void RateLimiter::LinkNewest(std::uint32_t index)
{
    // Expects an entry that is not linked. In an empty list it becomes both newest and oldest.
    Entry& entry = entries_[index];
    entry.older = newest_;
    entry.newer = None;
    (newest_ == None ? oldest_ : entries_[newest_].newer) = index;
    newest_ = index;
}

} // namespace brikkon::server
