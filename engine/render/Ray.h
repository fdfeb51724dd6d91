#pragma once
// ---------------------------------------------------------------------------
// Ray: a half-line in world space, as picking and queries use it. The
// direction is unit length, so a distance along the ray is a world distance.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
