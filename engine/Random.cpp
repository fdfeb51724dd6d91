#include "engine/Random.h"

#include <algorithm>

namespace Engine {

namespace {

uint64_t SplitMix64(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed)
{
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (uint64_t& word : _state) word = SplitMix64(seed);
}

uint64_t Random::NextU64()
{
    const uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive)
{
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Reject the top sliver of draws that would make some results one more likely than others.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do draw = NextU64();
    while (draw >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

float Random::MapToRange(uint32_t draw24, float min, float max)
{
    const double t = static_cast<double>(std::min(draw24, kFloatSteps)) / kFloatSteps;
    // The two-sided blend hits min at t = 0 and max at t = 1 exactly, which min + (max - min) * t does not.
    const double value = static_cast<double>(min) * (1.0 - t) + static_cast<double>(max) * t;
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    return std::clamp(static_cast<float>(value), low, high);
}

float Random::Range(float min, float max)
{
    return MapToRange(static_cast<uint32_t>(NextU64() >> 40), min, max);
}

float Random::Value() { return Range(0.f, 1.f); }

Random& Random::Global()
{
    static Random global(kDefaultSeed);
    return global;
}

void Random::SeedGlobal(uint64_t seed) { Global().Seed(seed); }

} // namespace Engine
