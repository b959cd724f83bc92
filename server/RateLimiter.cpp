#include "server/RateLimiter.h"

#include <algorithm>

namespace brikkon::server {

RateLimiter::RateLimiter(std::vector<RateLimit> limits)
{
    std::copy_if(limits.begin(), limits.end(), std::back_inserter(limits_),
                 [](const RateLimit& limit) { return limit.count > 0 && limit.seconds > 0; });
}

bool RateLimiter::Take(std::string_view address, std::int64_t now)
{
    if (limits_.empty())
        return true;
    std::lock_guard lock(mutex_);
    auto found = addresses_.find(address);
    if (found == addresses_.end()) {
        if (addresses_.size() >= MaxAddresses)
            ForgetFull(now);
        if (addresses_.size() >= MaxAddresses)
            return false;
        Buckets fresh;
        for (const RateLimit& limit : limits_)
            fresh.push_back({static_cast<double>(limit.count), now});
        found = addresses_.emplace(address, std::move(fresh)).first;
    }
    Buckets& buckets = found->second;
    Refill(buckets, now);
    if (std::any_of(buckets.begin(), buckets.end(), [](const Bucket& bucket) { return bucket.tokens < 1; }))
        return false;
    for (Bucket& bucket : buckets)
        bucket.tokens -= 1;
    return true;
}

void RateLimiter::Refill(Buckets& buckets, std::int64_t now) const
{
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        Bucket& bucket = buckets[i];
        const RateLimit& limit = limits_[i];
        // A clock stepped back refills nothing.
        const auto elapsed = static_cast<double>(std::max<std::int64_t>(0, now - bucket.updated));
        bucket.tokens = std::min<double>(limit.count, bucket.tokens + elapsed * limit.count / static_cast<double>(limit.seconds));
        bucket.updated = std::max(bucket.updated, now);
    }
}

bool RateLimiter::Full(const Buckets& buckets) const
{
    for (std::size_t i = 0; i < buckets.size(); ++i)
        if (buckets[i].tokens < limits_[i].count)
            return false;
    return true;
}

void RateLimiter::ForgetFull(std::int64_t now)
{
    for (auto entry = addresses_.begin(); entry != addresses_.end();) {
        Refill(entry->second, now);
        entry = Full(entry->second) ? addresses_.erase(entry) : std::next(entry);
    }
}

} // namespace brikkon::server
