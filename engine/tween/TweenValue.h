#pragma once
// ---------------------------------------------------------------------------
// TweenValue: the arithmetic a tween needs from the type it animates.
//
// Straight values (float, glm::vec2/3/4, colours as vec4) blend linearly and
// add; rotations (glm::quat) blend along the shorter arc and "add" by turning
// further in their own frame, so a relative or incremental rotation keeps
// turning the same way. Blending pins both ends exactly, so a finished tween
// shows its end value bit for bit.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

template <class T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) {
        if (t == 1.f) return b;
        return a + (b - a) * t;
    }
    static T Add(const T& value, const T& change) { return value + change; }
    // The change that leads from a to b.
    static T Difference(const T& a, const T& b) { return b - a; }
    static T Repeat(const T& change, int times) { return change * static_cast<float>(times); }
};

template <>
struct TweenValue<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
        if (t == 0.f) return a;
        if (t == 1.f) return b;
        return glm::slerp(a, b, t);
    }
    static glm::quat Add(const glm::quat& value, const glm::quat& change) { return glm::normalize(value * change); }
    static glm::quat Difference(const glm::quat& a, const glm::quat& b) { return glm::normalize(glm::inverse(a) * b); }
    static glm::quat Repeat(const glm::quat& change, int times) {
        return glm::angleAxis(glm::angle(change) * static_cast<float>(times), glm::axis(change));
    }
};

} // namespace Engine
