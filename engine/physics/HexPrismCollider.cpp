#include "engine/physics/HexPrismCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <btBulletCollisionCommon.h>
#include <LinearMath/btGeometryUtil.h>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kUsualMargin = 0.04f;
} // namespace

void HexPrismCollider::SetCircumradius(float circumradius) {
    SetShapeSize(_circumradius, circumradius);
}

void HexPrismCollider::SetHeight(float height) {
    SetShapeSize(_height, height);
}

std::unique_ptr<btCollisionShape> HexPrismCollider::BuildShape(const glm::vec3& scale) const {
    const float halfHeight = 0.5f * _height * scale.y;
    btAlignedObjectArray<btVector3> corners;
    for (int i = 0; i < 6; ++i) {
        // Corners at 30°, 90°, ... from +x toward +z: the one at 90° points along +z (pointy-top).
        const float angle = (30.f + 60.f * static_cast<float>(i)) * kPi / 180.f;
        const float x = _circumradius * scale.x * std::cos(angle);
        const float z = _circumradius * scale.z * std::sin(angle);
        corners.push_back(btVector3(x, halfHeight, z));
        corners.push_back(btVector3(x, -halfHeight, z));
    }
    // Bullet rounds a hull by its margin outside the points; pull every face in by the margin
    // so that the rounded hull's faces lie exactly on the prism's faces.
    const float apothem = _circumradius * std::min(scale.x, scale.z) * std::sqrt(3.f) * 0.5f;
    const float margin = std::min(kUsualMargin, 0.25f * std::min(apothem, halfHeight));
    btAlignedObjectArray<btVector3> planes;
    btGeometryUtil::getPlaneEquationsFromVertices(corners, planes);
    for (int i = 0; i < planes.size(); ++i) planes[i][3] += margin;
    btAlignedObjectArray<btVector3> core;
    btGeometryUtil::getVerticesFromPlaneEquations(planes, core);
    if (margin <= 0.f || core.size() < 4) core = corners; // degenerate (flat) prism: no room to shrink

    auto hull = std::make_unique<btConvexHullShape>(&core[0][0], core.size(), static_cast<int>(sizeof(btVector3)));
    hull->setMargin(std::max(margin, 0.f));
    return hull;
}

ConvexPolytope HexPrismCollider::Solid() const {
    const glm::vec3 scale = Scale();
    return ConvexPolytope::HexPrism(_circumradius * scale.x, _circumradius * scale.z, 0.5f * _height * scale.y);
}

namespace {
float ToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + t * ab));
}
} // namespace

float HexPrismCollider::QuickDistance(const glm::vec3& point) const {
    const glm::vec3 scale = Scale();
    const float radius = _circumradius * scale.x;
    // A hexagon stretched unevenly is no longer regular: the general solid answers.
    if (radius != _circumradius * scale.z || radius <= 0.f) return Distance(point);
    const glm::vec3 local = glm::inverse(transform().Rotation()) * (point - WorldCenter());
    // The prism is the hexagon times the height: the distances across and along the axis add up
    // as the sides of a right triangle. By symmetry one quarter of the hexagon is enough: the flat
    // side facing +x and the slanted side up to the corner on +z.
    const float apothem = radius * 0.866025403784f;
    const glm::vec2 q(std::abs(local.x), std::abs(local.z));
    const bool within = q.x <= apothem && 0.5f * q.x + 0.866025403784f * q.y <= apothem;
    const glm::vec2 corner(apothem, 0.5f * radius);
    const float across = within ? 0.f
                                : std::min(ToSegment(q, {apothem, 0.f}, corner), ToSegment(q, corner, {0.f, radius}));
    const float along = std::max(std::abs(local.y) - 0.5f * _height * scale.y, 0.f);
    return std::sqrt(across * across + along * along);
}

} // namespace Engine
