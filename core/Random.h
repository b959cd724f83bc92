#pragma once

#include <cstdint>
#include <functional>

namespace brikkon {

// The game's own random engine (xoshiro256**, seeded through splitmix64) and
// bounded mapping, so that a seed replays the same game with any standard
// library.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);

    // A uniform whole number v with 0 <= v < n. Precondition: n >= 1
    // (n == 0 yields 0 rather than dividing by zero).
    uint32_t Next(uint32_t n);

private:
    uint64_t NextRaw();

    uint64_t state_[4] = {};
};

// Where a game takes its seed from. The well asks it at every new game and
// every restore; tests and the headless driver give a fixed one.
using SeedSource = std::function<uint64_t()>;

// The default source: the system clock.
uint64_t ClockSeed();

}  // namespace brikkon
