// Punch and shake curves: they leave from and come back to zero, swing as asked, and shakes repeat with a seed.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/tween/VibrationCurve.h"

using namespace Engine;

namespace {

TEST(TweenVibration, PunchSwingsFullyOutFirstThenSmallerBackAndForth) {
    const glm::vec3 punch{0.f, 2.f, 0.f};
    const VibrationCurve c = VibrationCurve::Punch(punch, 0.5f, 10, 1.f);
    const auto& keys = c.Keyframes();
    ASSERT_EQ(keys.size(), 6u); // ten swings a second for half a second: five segments
    EXPECT_EQ(keys.front(), glm::vec3(0.f));
    EXPECT_EQ(keys.back(), glm::vec3(0.f));
    EXPECT_EQ(keys[1], punch);
    // Starts at 2 because the zero at key 0 would make the product 0, which is not below 0. It
    // stops before the final zero for the same reason, so with six keyframes k runs over 2, 3 and
    // 4.
    for (std::size_t k = 2; k + 1 < keys.size(); ++k) {
        EXPECT_LT(keys[k].y * keys[k - 1].y, 0.f) << k; // alternates sides
        EXPECT_LT(std::abs(keys[k].y), std::abs(keys[k - 1].y)) << k;
    }
    EXPECT_EQ(c.Sample(0.f), glm::vec3(0.f));
    EXPECT_EQ(c.Sample(1.f), glm::vec3(0.f));
    // 0.2 is one fifth of the normalised time, the end of the first of five segments, so the
    // sample must be keys[1] itself.
    EXPECT_EQ(c.Sample(0.2f), punch); // keyframes are hit exactly
}

TEST(TweenVibration, PunchWithoutElasticityNeverGoesBackPastTheStart) {
    const VibrationCurve c = VibrationCurve::Punch({1.f, 0.f, 0.f}, 1.f, 10, 0.f);
    // Samples every 0.005 with both ends included, so the values between keyframes are checked as
    // well as the keyframes.
    for (int i = 0; i <= 200; ++i) EXPECT_GE(c.Sample(static_cast<float>(i) / 200.f).x, 0.f);
}

TEST(TweenVibration, AShortOrSlowVibrationStillGoesOutAndBack) {
    // 0.01 s at ten swings a second is only a tenth of a swing. Three keyframes are the least that
    // can leave zero and return to it.
    EXPECT_EQ(VibrationCurve::Punch({1.f, 0.f, 0.f}, 0.01f, 10, 1.f).Keyframes().size(), 3u);
    EXPECT_EQ(VibrationCurve::Shake({1.f, 1.f, 1.f}, 1.f, 0, 90.f).Keyframes().size(), 3u);
}

TEST(TweenVibration, ShakeRepeatsWithTheSeedAndStaysWithinItsStrength) {
    const glm::vec3 strength{0.5f, 2.f, 0.f};
    Random::SeedGlobal(7);
    const VibrationCurve first = VibrationCurve::Shake(strength, 1.f, 10, 90.f);
    const VibrationCurve second = VibrationCurve::Shake(strength, 1.f, 10, 90.f);
    // Seeding again rewinds the global generator, so this shake draws the numbers the first one
    // drew. The second shake, made without a reseed, carries on along the sequence and has to
    // differ.
    Random::SeedGlobal(7);
    const VibrationCurve again = VibrationCurve::Shake(strength, 1.f, 10, 90.f);
    // The generator is shared by the whole process, so it is put back for the tests that run after
    // this one.
    Random::SeedGlobal(Random::kDefaultSeed);

    EXPECT_EQ(first.Keyframes(), again.Keyframes());
    EXPECT_NE(first.Keyframes(), second.Keyframes());
    const auto& keys = first.Keyframes();
    EXPECT_EQ(keys.front(), glm::vec3(0.f));
    EXPECT_EQ(keys.back(), glm::vec3(0.f));
    for (const glm::vec3& k : keys) {
        EXPECT_LE(std::abs(k.x), strength.x + 1e-6f);
        EXPECT_LE(std::abs(k.y), strength.y + 1e-6f);
        EXPECT_EQ(k.z, 0.f);
    }
}

TEST(TweenVibration, ShakeWithoutRandomnessGoesBackAndForthAlongOneLine) {
    const VibrationCurve c = VibrationCurve::Shake(glm::vec3(1.f), 1.f, 10, 0.f);
    const auto& keys = c.Keyframes();
    // keys[0] is the zero vector and has no direction, so the first swing out serves as the
    // reference.
    const glm::vec3 line = glm::normalize(keys[1]);
    for (std::size_t k = 2; k + 1 < keys.size(); ++k) {
        // Normalising drops the size of each swing and leaves its side: k = 2 must point opposite
        // the first swing (-1), k = 3 along it again (+1).
        EXPECT_NEAR(glm::dot(glm::normalize(keys[k]), line), k % 2 ? 1.f : -1.f, 1e-4f) << k;
    }
}

} // namespace
