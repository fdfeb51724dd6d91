/*
 * Checks a seeded random generator: the raw 64-bit sequence, integer ranges that leave out their
 * upper bound, float ranges that include both ends, and the shared global instance. Every
 * generator here starts from a fixed seed, so a failure repeats on each run. The raw sequence is
 * the base of the other results, which is why it is pinned to exact numbers as well as compared
 * between instances.
 */
#include "engine/Random.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Takes the generator by reference, so each call advances it and a second call continues the
// sequence instead of repeating it.
std::vector<uint64_t> Draw(Random& random, int count)
{
    std::vector<uint64_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.NextU64());
    return values;
}

TEST(RandomTest, SameSeedGivesSameSequenceAndSeedRestartsIt)
{
    Random a(1234), b(1234), c(1235);
    std::vector<uint64_t> first = Draw(a, 50);
    EXPECT_EQ(first, Draw(b, 50));
    EXPECT_NE(first, Draw(c, 50));
    a.Seed(1234);
    EXPECT_EQ(first, Draw(a, 50));
}

// Reproducible runs depend on these exact numbers on every platform; they
// were computed by an independent implementation of splitmix64 + xoshiro256**.
TEST(RandomTest, DefaultSeedSequenceIsPinned)
{
    Random random(Random::kDefaultSeed);
    EXPECT_EQ(Draw(random, 4), (std::vector<uint64_t>{0x926282ea0a2ef3a8ull, 0x094fbc0f733cf898ull,
                                                      0xbd954148fff1288cull, 0xb93ea86fde22d5d1ull}));
    // The four draws above have moved the state on, so the rolls need a fresh seed to start at the
    // first value again.
    random.Seed(Random::kDefaultSeed);
    std::vector<int32_t> rolls;
    for (int i = 0; i < 8; ++i) rolls.push_back(random.Range(0, 100));
    EXPECT_EQ(rolls, (std::vector<int32_t>{80, 16, 36, 69, 30, 31, 91, 95}));
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndReachesEveryOtherValue)
{
    Random random(7);
    struct Case {
        int32_t min, maxExclusive;
    };
    for (Case range : {Case{0, 3}, Case{-5, -2}, Case{-1, 1}, Case{10, 11}}) {
        SCOPED_TRACE(testing::Message() << "[" << range.min << ", " << range.maxExclusive << ")");
        std::set<int32_t> seen;
        // With at most three possible values, 2000 draws leave practically no chance of missing
        // one. For [-5, -2) the set must end up as -5, -4, -3, which matches -2 - (-5) = 3.
        for (int i = 0; i < 2000; ++i) {
            int32_t value = random.Range(range.min, range.maxExclusive);
            ASSERT_GE(value, range.min);
            ASSERT_LT(value, range.maxExclusive);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(range.maxExclusive - range.min));
    }
    // An empty or reversed range returns its lower argument instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -100), 5);
    // The widest span must not overflow (the sanitizer build would stop here).
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(random.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()),
                  std::numeric_limits<int32_t>::max());
}

TEST(RandomTest, FloatMappingHitsBothEndsExactly)
{
    struct Case {
        float min, max;
    };
    for (Case range : {Case{0.f, 1.f}, Case{-3.5f, 7.25f}, Case{1e-8f, 1.f}, Case{-1.f, -1e-3f},
                       Case{100000.f, 100001.f}, Case{0.1f, 0.3f}, Case{5.f, 5.f}, Case{2.f, -2.f}}) {
        SCOPED_TRACE(testing::Message() << "[" << range.min << ", " << range.max << "]");
        EXPECT_EQ(Random::MapToRange(0, range.min, range.max), range.min);
        EXPECT_EQ(Random::MapToRange(Random::kFloatSteps, range.min, range.max), range.max);
        // Bounds may come reversed, as in {2, -2}: draw 0 still gives 2 and the last step gives
        // -2, so the limits for the values between are sorted first.
        float low = std::min(range.min, range.max), high = std::max(range.min, range.max);
        // One step in from either end is where rounding could most easily push a value past the
        // bound.
        for (uint32_t draw : {1u, Random::kFloatSteps / 2, Random::kFloatSteps - 1}) {
            float value = Random::MapToRange(draw, range.min, range.max);
            EXPECT_GE(value, low);
            EXPECT_LE(value, high);
        }
    }
}

TEST(RandomTest, FloatDrawsStayInsideInclusiveRange)
{
    Random random(99);
    for (int i = 0; i < 5000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        float ranged = random.Range(-2.f, 3.f);
        ASSERT_GE(ranged, -2.f);
        ASSERT_LE(ranged, 3.f);
    }
}

TEST(RandomTest, GlobalFollowsSeedGlobal)
{
    Random::SeedGlobal(42);
    Random expected(42);
    EXPECT_EQ(Draw(Random::Global(), 10), Draw(expected, 10));
    // The global generator outlives this test, so it goes back to the default seed rather than
    // staying on 42's sequence.
    Random::SeedGlobal(Random::kDefaultSeed);
}

} // namespace
} // namespace Engine
