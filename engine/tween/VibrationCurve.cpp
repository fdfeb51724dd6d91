#include "engine/tween/VibrationCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/Random.h"

namespace Engine {

namespace {

// A direction drawn evenly over the sphere.
glm::vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.f, 1.f);
    const float angle = random.Range(0.f, 2.f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Fades the swings linearly from full at the first one to small at the last.
float Decay(int k, int segments) {
    if (segments <= 2) return 1.f;
    return 1.f - static_cast<float>(k - 1) / static_cast<float>(segments - 1);
}

} // namespace

int VibrationCurve::SegmentCount(float duration, int vibrato) {
    // At least out and back, whatever the length and the vibrato.
    const int n = static_cast<int>(std::lround(std::max(0.f, duration) * static_cast<float>(std::max(0, vibrato))));
    return std::max(2, n);
}

VibrationCurve VibrationCurve::Punch(const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    const int n = SegmentCount(duration, vibrato);
    const float backwards = -std::clamp(elasticity, 0.f, 1.f);
    Keys keys(n + 1, glm::vec3(0.f));
    for (int k = 1; k < n; ++k) keys[k] = punch * (Decay(k, n) * (k % 2 == 1 ? 1.f : backwards));
    return VibrationCurve(std::move(keys));
}

VibrationCurve VibrationCurve::Shake(const glm::vec3& strength, float duration, int vibrato, float randomness) {
    Random& random = Random::Global();
    const int n = SegmentCount(duration, vibrato);
    const float spread = glm::radians(std::clamp(randomness, 0.f, 180.f));
    Keys keys(n + 1, glm::vec3(0.f));
    glm::vec3 direction = RandomDirection(random);
    for (int k = 1; k < n; ++k) {
        if (k > 1) {
            // Turn straight back, then away from that by up to `randomness` about a random axis across it.
            const glm::vec3 back = -direction;
            glm::vec3 axis = glm::cross(back, RandomDirection(random));
            if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, std::abs(back.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
            direction = glm::angleAxis(random.Range(-spread, spread), glm::normalize(axis)) * back;
        }
        keys[k] = direction * strength * Decay(k, n);
    }
    return VibrationCurve(std::move(keys));
}

glm::vec3 VibrationCurve::Sample(float t) const {
    const int segments = static_cast<int>(_keyframes.size()) - 1;
    if (segments < 1) return glm::vec3(0.f);
    const float x = std::clamp(t, 0.f, 1.f) * static_cast<float>(segments);
    const int k = std::min(static_cast<int>(x), segments - 1);
    const float u = x - static_cast<float>(k);
    const float smooth = u * u * (3.f - 2.f * u);
    return glm::mix(_keyframes[k], _keyframes[k + 1], smooth);
}

} // namespace Engine
