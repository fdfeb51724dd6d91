#include "engine/physics/HexPrismCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <LinearMath/btGeometryUtil.h>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kUsualMargin = 0.04f;
} // namespace

void HexPrismCollider::SetCircumradius(float circumradius) {
    circumradius = std::max(circumradius, 0.f);
    if (circumradius == _circumradius) return;
    _circumradius = circumradius;
    ShapeChanged();
}

void HexPrismCollider::SetHeight(float height) {
    height = std::max(height, 0.f);
    if (height == _height) return;
    _height = height;
    ShapeChanged();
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

} // namespace Engine
