/*
 * Builds shortest-arc rotations from dot and cross products, and reads a heading through the
 * engine's Euler conversion.
 */
#include "karts/KartMath.h"

#include "engine/MathUtil.h"

namespace Scrumble::Game::Bunzo::KartMath {

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = SafeNormalize(from);
    const glm::vec3 b = SafeNormalize(to);
    if (a == glm::vec3(0.f) || b == glm::vec3(0.f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const float cosine = glm::dot(a, b);
    if (cosine < -0.99999f) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1.f, 0.f, 0.f), a);
        // The first cross product vanishes when `from` lies along x, so z is tried instead.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0.f, 0.f, 1.f), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    // A half-angle quaternion before scaling: at 90 degrees, 1 and a unit axis normalise to 0.707
    // each. Opposite directions would give nearly zero here, hence the branch above.
    const glm::quat q(1.f + cosine, axis.x, axis.y, axis.z);
    return glm::normalize(q);
}

float Yaw(const glm::quat& rotation) { return Engine::QuatToEuler(rotation).y; }

} // namespace Scrumble::Game::Bunzo::KartMath
