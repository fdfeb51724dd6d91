/*
 * Stores geometry as parallel attribute arrays plus an index list, and gives each constructed or
 * copied mesh a fresh id. Builders add vertices first and then triangles that refer to the
 * returned indices. Of the edits here only copy assignment bumps the version, so a caller that
 * changes an already drawn mesh in another way has to call Changed itself.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace Engine {

namespace {
// The counter is atomic, so meshes made on different threads still get different ids. Counting
// starts at 1.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

// A copy is a different mesh to the renderer: it gets its own id.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), colors(other.colors), uvs(other.uvs),
      indices(other.indices), _id(NextMeshId()) {}

// The target keeps its own id and bumps its version instead, so a renderer sees the same mesh with
// stale data. Self-assignment returns early and leaves the version alone.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    colors = other.colors;
    uvs = other.uvs;
    indices = other.indices;
    Changed();
    return *this;
}

// The index is taken from positions alone, so the four arrays must be equally long for it to fit
// the other attributes too.
std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color,
                              const glm::vec2& uv) {
    positions.push_back(position);
    normals.push_back(normal);
    colors.push_back(color);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Only the sign of the dot product matters, so neither vector is normalised. With a at the origin,
// b at +x, c at +z and normals up, the cross product is (0, -1, 0) and the dot is -3, so the
// triangle is stored as a, c, b.
void Mesh::AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    const glm::vec3 normal = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, normal) < 0.f) AddTriangle(a, c, b);
    else AddTriangle(a, b, c);
}

// The corners must run around the outline in either direction, since both triangles share the
// diagonal from a to c.
void Mesh::AddQuadFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangleFacingNormals(a, b, c);
    AddTriangleFacingNormals(a, c, d);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
    // Taken before any vertex is added: it is the offset that moves the other mesh's indices past
    // the vertices already here.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep it outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.f)));
        // Attributes the other mesh lacks get defaults (normal up, white, uv zero), so the arrays
        // here grow by the same amount.
        const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * n));
        colors.push_back((i < other.colors.size() ? other.colors[i] : glm::vec4(1.f)) * tint);
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.f));
    }
    // Stops before an incomplete last triangle: with 7 indices, the seventh is ignored.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = base + other.indices[i];
        const std::uint32_t b = base + other.indices[i + 1];
        const std::uint32_t c = base + other.indices[i + 2];
        if (mirrored) AddTriangle(a, c, b);
        else AddTriangle(a, b, c);
    }
}

void Mesh::SetColor(const glm::vec4& color) { colors.assign(positions.size(), color); }

glm::vec3 Mesh::BoundsMin() const {
    // The search below starts from the first vertex and not from zero, so a mesh lying away from
    // the origin gets its true bounds; that needs at least one vertex.
    if (positions.empty()) return glm::vec3(0.f);
    glm::vec3 m = positions.front();
    for (const glm::vec3& p : positions) m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return glm::vec3(0.f);
    glm::vec3 m = positions.front();
    for (const glm::vec3& p : positions) m = glm::max(m, p);
    return m;
}

} // namespace Engine
