#include "core/Random.h"

#include <chrono>

namespace brikkon {

namespace {

uint64_t SplitMix64(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed)
{
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (uint64_t& word : state_)
        word = SplitMix64(seed);
}

uint64_t Random::NextRaw()
{
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

uint32_t Random::Next(uint32_t n)
{
    if (n == 0)
        return 0;
    // Lemire's multiply-and-reject: unbiased and, unlike the standard
    // distributions, the same on every standard library.
    uint64_t m = (NextRaw() >> 32) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = (NextRaw() >> 32) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

uint64_t ClockSeed()
{
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace brikkon
