// The ease curves: exact ends, known midpoints, overshoot where the curve has it.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float half; // value at t = 0.5, worked out by hand from the curve's formula
};

const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 1.f - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InBack, "InBack", 2.70158f / 8.f - 1.70158f / 4.f},
    {Ease::OutBack, "OutBack", 1.f - 2.70158f / 8.f + 1.70158f / 4.f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::OutElastic, "OutElastic", 1.f + 0.5f / 32.f}, // 2^-5 * sin(5π/6 + 2π) + 1
    {Ease::OutBounce, "OutBounce", 0.765625f},           // 7.5625 * (1/22)^2 + 0.75
    {Ease::Unset, "Unset (OutQuad)", 0.75f},
};

TEST(TweenEase, EveryCurveStartsAndEndsExactlyAndPassesItsMidpoint) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        // Outside 0..1 the time is clamped, so a late frame never runs past the end.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.f);
    }
}

TEST(TweenEase, BackOvershootsByTheClassicTenPercent) {
    // OutBack peaks at about 1.1 (the 1.70158 constant is chosen for that); InBack dips as far below 0.
    float peak = 0.f;
    float dip = 0.f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        peak = std::max(peak, Evaluate(Ease::OutBack, t));
        dip = std::min(dip, Evaluate(Ease::InBack, t));
    }
    EXPECT_NEAR(peak, 1.1f, 0.001f);
    EXPECT_NEAR(dip, -0.1f, 0.001f);
}

} // namespace
