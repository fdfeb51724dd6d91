#pragma once
// ---------------------------------------------------------------------------
// RaycastHit: what a ray or sphere cast struck first.
//
// For a ray, point lies on the struck surface and distance is measured from
// the ray's origin to that point. For a sphere cast, distance is how far the
// sphere's centre travelled before it touched, and point is where it touched.
// The normal is the struck surface's outward unit normal.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

namespace Engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr; // the struck collider; valid until its object is freed
};

} // namespace Engine
