#include "arena/HexLayout.h"

#include <cmath>

namespace Scrumble::Game {

namespace {
constexpr float kSqrt3 = 1.7320508075688772f;
}

float HexLayout::TileWidth() { return kTileRadius * kSqrt3; }

glm::vec3 HexLayout::Center(const HexCoordinates& c) {
    return {kTileRadius * kSqrt3 * (static_cast<float>(c.x) + static_cast<float>(c.z) * 0.5f), 0.f,
            kTileRadius * 1.5f * static_cast<float>(c.z)};
}

HexCoordinates HexLayout::Nearest(const glm::vec3& point) {
    // Fractional axial coordinates, then the usual cube rounding: round all three and fix the
    // one that moved most so that they still sum to zero.
    const float fz = point.z / (1.5f * kTileRadius);
    const float fx = point.x / (kSqrt3 * kTileRadius) - fz * 0.5f;
    const float fy = -fx - fz;
    float rx = std::round(fx), ry = std::round(fy), rz = std::round(fz);
    const float dx = std::abs(rx - fx), dy = std::abs(ry - fy), dz = std::abs(rz - fz);
    if (dx > dy && dx > dz)
        rx = -ry - rz;
    else if (dy <= dz)
        rz = -rx - ry;
    return {static_cast<std::int32_t>(rx), static_cast<std::int32_t>(rz)};
}

bool HexLayout::Contains(const HexCoordinates& coordinates, const glm::vec3& point, float margin) {
    const glm::vec3 c = Center(coordinates);
    const float px = std::abs(point.x - c.x);
    const float pz = std::abs(point.z - c.z);
    // A pointy-top hexagon: |x| within the half width, and within the two slanted sides.
    const float halfWidth = TileWidth() * 0.5f - margin;
    const float inner = kTileRadius - margin * 2.f / kSqrt3;
    if (halfWidth <= 0.f || inner <= 0.f) return false;
    return px <= halfWidth && px / kSqrt3 + pz <= inner;
}

} // namespace Scrumble::Game
