/*
 * Gives Bullet its sphere shape and answers ray, sweep and distance queries by direct geometry.
 * IntersectRay is a sweep of radius 0, so rays and sphere casts share one solution, and the
 * queries take their size from ScaledRadius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    SetShapeSize(_radius, radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

// Has to scale as BuildShape does, or queries and Bullet would see different balls: radius 0.5 at
// scale (1, 3, 2) is 1.5 in both.
float SphereCollider::ScaledRadius() const {
    const glm::vec3 scale = Scale();
    return _radius * std::max({scale.x, scale.y, scale.z});
}

bool SphereCollider::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                                  glm::vec3& normal) const {
    glm::vec3 point(0.f);
    return SweepSphere(origin, direction, 0.f, distance, point, normal);
}

bool SphereCollider::SweepSphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float& distance,
                                 glm::vec3& point, glm::vec3& normal) const {
    // A sphere of radius r touches this one when its centre reaches the sum of the radii.
    const float own = ScaledRadius();
    const float reach = own + radius;
    const glm::vec3 center = WorldCenter();
    const glm::vec3 fromCenter = origin - center;
    const float outside = glm::dot(fromCenter, fromCenter) - reach * reach;
    if (outside < 0.f) return false; // starts inside, or overlapping
    const float along = glm::dot(fromCenter, direction);
    // Solves t² + 2·along·t + outside = 0, which needs a unit direction. From 5 before the centre
    // with reach 1, along is -5, outside 24, the discriminant 1 and t 4.
    const float discriminant = along * along - outside;
    if (discriminant < 0.f) return false;
    const float t = -along - std::sqrt(discriminant);
    if (t < 0.f) return false;
    distance = t;
    const glm::vec3 out = origin + direction * t - center;
    // With reach 0 the contact can fall on the centre itself, which has no direction to normalize.
    normal = glm::length(out) > 0.f ? glm::normalize(out) : -direction;
    point = center + normal * own;
    return true;
}

float SphereCollider::Distance(const glm::vec3& point) const {
    return std::max(glm::length(point - WorldCenter()) - ScaledRadius(), 0.f);
}

} // namespace Engine
