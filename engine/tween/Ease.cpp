/*
 * Computes each easing curve as a plain function of the time fraction, with no state between
 * calls. Evaluate settles the ends and the default ease first, so the formulas only see values
 * strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // the classic 10% overshoot of the Back curves
constexpr float kBackInOut = kBack * 1.525f; // same overshoot for the half-length curves

// Four parabolas of equal steepness, each shifted to its own low point at 0, 0.75, 0.9375 and
// 0.984375. They meet at 1: at t = 2/2.75 the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

// The negated comparison also catches NaN, which gives 0.
float Evaluate(Ease ease, float t) {
    // Pin the ends so that every curve starts and lands exactly, whatever the rounding inside.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease == Ease::Unset ? kDefaultEase : ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.f;
        return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    // Both halves meet at 0.5: at t = 0.5, u is 1 and v is -1, and either formula gives 0.5.
    case Ease::InOutBack: {
        const float u = 2.f * t;
        if (t < 0.5f) return (u * u * ((kBackInOut + 1.f) * u - kBackInOut)) / 2.f;
        const float v = u - 2.f;
        return (v * v * ((kBackInOut + 1.f) * v + kBackInOut) + 2.f) / 2.f;
    }
    case Ease::OutElastic: {
        constexpr float period = 2.f * kPi / 3.f;
        // The decaying sine first reaches 1 at t = 0.075, then swings around it. Near t = 1 it is
        // still about 0.0005 off, which the pinned end removes.
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * period) + 1.f;
    }
    case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

} // namespace Engine
