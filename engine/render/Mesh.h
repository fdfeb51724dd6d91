#pragma once
// ---------------------------------------------------------------------------
// Mesh: triangles with per-vertex position, normal, colour and uv.
//
// Triangles are wound so that (b - a) x (c - a) points out of the surface
// along the normals. Vertex colours multiply the material's colour in the
// lit shader; their alpha is the paint mask there: 1 where the material's
// colour and pattern apply (a kart's shell), 0 where the vertex colour stands
// alone (a tyre, an eye). Transparent materials read the alpha as coverage
// instead (a blob shadow fades out toward its rim).
//
// Every mesh has a process-wide unique id and a version that Changed bumps,
// so a renderer can keep GPU copies and know when they are stale.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Adds one vertex with all its attributes; returns its index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color,
                            const glm::vec2& uv = glm::vec2(0.f));
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Winds the triangle outward by its vertices' normals, so builders need not track the order.
    void AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c and a-c-d, each wound outward.
    void AddQuadFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Merges another mesh in, placed by `transform` (normals follow its inverse transpose), colours multiplied by `tint`.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.f), const glm::vec4& tint = glm::vec4(1.f));
    // Sets every vertex colour, keeping nothing of the old ones.
    void SetColor(const glm::vec4& color);

    // Axis-aligned bounds of the positions; zero when empty.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // Tells renderers that the arrays changed after the mesh was first drawn.
    void Changed() { ++_version; }
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }

private:
    std::uint64_t _id;
    std::uint64_t _version = 0;
};

} // namespace Engine
