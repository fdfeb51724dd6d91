/*
 * Gives the box collider its three forms: a Bullet shape for contacts, an exact polytope for
 * queries and a quick distance. Each derives its half extents from the same size and scale.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConversions.h"

namespace Engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    SetShapeSize(_size, size);
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    const glm::vec3 half = 0.5f * _size * scale;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one to keep its size.
    const float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), 0.5f * thinnest));
    return box;
}

ConvexPolytope BoxCollider::Solid() const {
    return ConvexPolytope::Box(0.5f * _size * Scale());
}

float BoxCollider::QuickDistance(const glm::vec3& point) const {
    // Turning the point into the box's frame makes the test axis-aligned. With half extents of 1,
    // local (3, 0.5, 0) leaves (2, 0, 0), so 2; inside gives 0.
    const glm::vec3 local = glm::inverse(transform().Rotation()) * (point - WorldCenter());
    const glm::vec3 outside = glm::max(glm::abs(local) - 0.5f * _size * Scale(), glm::vec3(0.f));
    return glm::length(outside);
}

} // namespace Engine
