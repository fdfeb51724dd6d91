#include "engine/MathUtil.h"

#include <cmath>

namespace Engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a < 0.f) a += 360.f;
    if (a >= 360.f) a -= 360.f;
    return a;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y = 0.f;
    float z = 0.f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)), NormalizeAngle(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = direction / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Direction parallel to up: pick any right axis that is perpendicular.
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

} // namespace Engine
