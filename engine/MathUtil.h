#pragma once
// ---------------------------------------------------------------------------
// Math conventions of the engine.
//
// +y is up, +z is forward, +x is right. Euler angles are degrees applied
// z first, then x, then y (q = qy * qx * qz), so a positive yaw turns the
// forward axis toward +x: a right turn seen from above. A positive pitch tips
// the forward axis down.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
// The angles that EulerToQuat turns back into q, each in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);
// Rotation whose forward (+z) axis points along direction, with up as close to `up` as it can be.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0.f, 1.f, 0.f});
// Angle in [0, 360).
float NormalizeAngle(float degrees);

} // namespace Engine
