// MeshBuilder, the round shapes: sphere, cylinder and cone.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
const glm::vec4 kWhite{1.f};

// Angle 0 lies on +x and a quarter turn on +z, matching the hex corners' direction of turn:
// Around(pi/2, 2, 1) gives about (0, 1, 2).
glm::vec3 Around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// Does not wrap s, so s equal to segments gives a full turn rather than 0. Callers that need the
// last column to land exactly on the first pass s % segments, since the float sine of a full turn
// is not exactly zero.
float SegmentAngle(int s, int segments) { return 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments); }

// Flat cap facing up (+1) or down (-1) at height y.
void Cap(Mesh& m, float radius, float y, float facing, int segments, const glm::vec4& color) {
    const glm::vec3 n(0.f, facing, 0.f);
    // The cap adds vertices of its own instead of reusing the side's rim: its normal is straight
    // up or down, and sharing would smooth the hard edge.
    const std::uint32_t c = m.AddVertex({0, y, 0}, n, color, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int s = 0; s < segments; ++s) {
        const float a = SegmentAngle(s, segments);
        rim.push_back(m.AddVertex(Around(a, radius, y), n, color,
                                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
    }
    // The modulo closes the fan without a repeated rim vertex: three segments give rim pairs 0-1,
    // 1-2 and 2-0.
    for (int s = 0; s < segments; ++s) m.AddTriangleFacingNormals(c, rim[s], rim[(s + 1) % segments]);
}
} // namespace

Mesh MeshBuilder::Sphere(float radius, int rings, int segments) {
    // Two rings is the least that leaves one ring between the poles for both fans to meet on;
    // three segments is the least that encloses a volume. At that minimum the sphere has 6
    // triangles.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Mesh m;
    // One pole vertex per segment (so each pole triangle gets its own uv), the rings between with a
    // seam column repeated for the uvs.
    const auto ringVertex = [&](int ring, int s) {
        // theta runs from 0 at the +y pole to pi at the -y pole, so n is already unit length and
        // serves both as the normal and, scaled by the radius, as the position.
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = SegmentAngle(s, segments);
        const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return m.AddVertex(n * radius, n, kWhite,
                           {static_cast<float>(s) / static_cast<float>(segments),
                            static_cast<float>(ring) / static_cast<float>(rings)});
    };
    // Entries 0 and rings stay empty because the poles are built apart. Each ring between holds
    // segments + 1 indices, so s + 1 below needs no wrapping.
    std::vector<std::vector<std::uint32_t>> grid(rings + 1);
    for (int ring = 1; ring < rings; ++ring) {
        for (int s = 0; s <= segments; ++s) grid[ring].push_back(ringVertex(ring, s % segments));
    }
    for (int s = 0; s < segments; ++s) {
        // The pole's u sits midway across its segment: with 4 segments, the first pole vertex gets
        // 0.125.
        const float u = (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const std::uint32_t top = m.AddVertex({0, radius, 0}, {0, 1, 0}, kWhite, {u, 0.f});
        const std::uint32_t bottom = m.AddVertex({0, -radius, 0}, {0, -1, 0}, kWhite, {u, 1.f});
        m.AddTriangleFacingNormals(top, grid[1][s], grid[1][s + 1]);
        m.AddTriangleFacingNormals(bottom, grid[rings - 1][s + 1], grid[rings - 1][s]);
    }
    // Joins only neighbouring inner rings, never the empty pole entries; with two rings it does
    // not run, and the fans alone close the sphere.
    for (int ring = 1; ring + 1 < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            m.AddQuadFacingNormals(grid[ring][s], grid[ring][s + 1], grid[ring + 1][s + 1], grid[ring + 1][s]);
        }
    }
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float top = height * 0.5f;
    std::vector<std::uint32_t> upper, lower;
    for (int s = 0; s <= segments; ++s) {
        // The wrapped s puts the last column exactly on the first, while u below uses the
        // unwrapped s and reaches 1 there, so a texture runs once around without jumping back.
        const float a = SegmentAngle(s % segments, segments);
        const glm::vec3 n(std::cos(a), 0.f, std::sin(a));
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        lower.push_back(m.AddVertex(Around(a, radius, -top), n, kWhite, {u, 0.f}));
        upper.push_back(m.AddVertex(Around(a, radius, top), n, kWhite, {u, 1.f}));
    }
    for (int s = 0; s < segments; ++s) m.AddQuadFacingNormals(lower[s], lower[s + 1], upper[s + 1], upper[s]);
    Cap(m, radius, top, 1.f, segments, kWhite);
    Cap(m, radius, -top, -1.f, segments, kWhite);
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float base = -height * 0.5f;
    // The height must not be zero. For radius 1 and height 2 the slope is 0.5, and the normal (1,
    // 0.5, 0) before scaling is square to the side's direction (-1, 2, 0).
    const float slope = radius / height; // the side normal leans up by this much per unit outward
    const auto sideNormal = [&](float a) { return glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a))); };
    std::vector<std::uint32_t> rim;
    for (int s = 0; s <= segments; ++s) {
        const float a = SegmentAngle(s % segments, segments);
        rim.push_back(m.AddVertex(Around(a, radius, base), sideNormal(a), kWhite,
                                  {static_cast<float>(s) / static_cast<float>(segments), 0.f}));
    }
    for (int s = 0; s < segments; ++s) {
        // The tip has one vertex per side so each side keeps its own direction.
        const float mid = (SegmentAngle(s, segments) + SegmentAngle(s + 1, segments)) * 0.5f;
        // The halfway angle relies on s + 1 staying unwrapped: the last of 4 sides averages 270
        // and 360 degrees to 315, where a wrapped 0 would give 135, the opposite side.
        const std::uint32_t tip = m.AddVertex({0, -base, 0}, sideNormal(mid), kWhite,
                                              {(static_cast<float>(s) + 0.5f) / static_cast<float>(segments), 1.f});
        m.AddTriangleFacingNormals(rim[s], rim[s + 1], tip);
    }
    Cap(m, radius, base, -1.f, segments, kWhite);
    return m;
}

} // namespace Engine
