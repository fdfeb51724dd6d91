#pragma once
// ---------------------------------------------------------------------------
// KartMath: the small interpolation and rotation helpers the karts and their
// brains share. Interpolation factors are clamped to [0, 1], as the tuning
// formulas assume (a long frame must never overshoot a target), and every
// normalisation of a vector that may be zero yields zero instead of NaN, so
// one degenerate frame cannot poison a kart's placement for good.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Scrumble::Game::Bunzo::KartMath {

inline float Clamp01(float t) { return glm::clamp(t, 0.f, 1.f); }

inline float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

inline glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) { return from + (to - from) * Clamp01(t); }

// Eases from `from` to `to` with s = 3t^2 - 2t^3 of the clamped factor.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return from + (to - from) * (t * t * (3.f - 2.f * t));
}

inline glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, Clamp01(t)); }

// The unit vector along v, or zero when v has no length.
inline glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.f);
}

// The shortest rotation taking the direction `from` onto the direction `to`; identity when either is zero.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// v turned by `degrees` about `axis`; positive angles about an up axis turn to the right.
inline glm::vec3 RotateAbout(const glm::vec3& v, float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), SafeNormalize(axis)) * v;
}

// The heading of a rotation in degrees, [0, 360).
float Yaw(const glm::quat& rotation);

} // namespace Scrumble::Game::Bunzo::KartMath
