#pragma once
// ---------------------------------------------------------------------------
// Random: the one seedable source of chance.
//
// A run started with the same seed draws the same numbers in the same order
// on every platform and compiler, which is what makes a headless run with
// --seed reproducible. So the generator and the mapping to ranges are our own
// (splitmix64 expands the seed into a xoshiro256** state); std:: distributions
// differ between standard libraries and are never used.
//
// Integer ranges exclude the upper bound, float ranges include both ends:
// a float draw is a 24-bit integer divided by 2^24-1, so both ends are real
// outcomes. The game draws through Random::Global() on the main thread; code
// that needs its own stream (a test, a generator) makes its own instance.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Engine {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x5C12AB1E;
    static constexpr uint32_t kFloatSteps = (1u << 24) - 1; // largest 24-bit draw, maps to the upper end

    explicit Random(uint64_t seed);

    // Restarts the sequence the seed names.
    void Seed(uint64_t seed);
    uint64_t NextU64();
    // In [min, maxExclusive), without modulo bias; min when maxExclusive <= min.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // In [min, max], both ends included.
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float Value();

    // The float mapping on its own: draw24 = 0 gives exactly min,
    // draw24 = kFloatSteps gives exactly max. Public so its ends can be checked.
    static float MapToRange(uint32_t draw24, float min, float max);

    // The game's shared source; seeded with kDefaultSeed until the app seeds it.
    static Random& Global();
    static void SeedGlobal(uint64_t seed);

private:
    uint64_t _state[4];
};

} // namespace Engine
