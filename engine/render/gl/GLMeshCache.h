#pragma once
// ---------------------------------------------------------------------------
// GLMeshCache: the GPU copies of meshes. A mesh is uploaded the first time
// it is drawn and again when its version changes; copies of meshes nobody
// holds any more are freed by Purge, so a long run that builds and drops
// meshes does not grow without end. Each copy's vertex array also has the
// per-instance attributes switched on; PointInstances aims them into the
// renderer's instance buffer (laid out as GpuInstance) for each draw. The
// copy keeps the mesh's bounds, so the renderer can tell what a placed mesh
// reaches without touching its vertices again, and whether its faces are
// flat, so it can light them per vertex.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/GLTarget.h"
#include <glm/glm.hpp>

namespace Engine {

class Mesh;

class GLMeshCache {
public:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t id = 0;
        std::uint64_t version = 0;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        glm::vec3 boundsMin{0.f};
        glm::vec3 boundsMax{0.f};
        bool flatShaded = false; // every triangle's corners share one normal: light is the same all over a face
    };

    // One placement as the shaders read it: the normal matrix is worked out once per instance on the
    // CPU instead of once per vertex on the GPU (columns padded to vec4).
    struct GpuInstance {
        glm::mat4 world;
        glm::vec4 normalMatrix[3];
        glm::vec4 params;
        glm::vec4 tint;
    };

    // Per-vertex layout shared with the shaders.
    static constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3;
    // Per instance: the world matrix takes 4..7, the normal matrix 8..10.
    static constexpr GLuint kWorld = 4, kNormalMatrix = 8, kParams = 11, kTint = 12;

    // Aims the bound vertex array's instance attributes at the bound GL_ARRAY_BUFFER, from that instance on.
    static void PointInstances(std::size_t firstInstance);

    GLMeshCache() = default;
    ~GLMeshCache();
    GLMeshCache(const GLMeshCache&) = delete;
    GLMeshCache& operator=(const GLMeshCache&) = delete;

    // The up-to-date GPU copy of the mesh.
    const Entry& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Purge();
    std::size_t Size() const { return _entries.size(); }

private:
    void Upload(Entry& entry, const Mesh& mesh);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> _entries;
};

} // namespace Engine
