#pragma once
// ---------------------------------------------------------------------------
// GLMeshCache: the GPU copies of meshes. A mesh is uploaded the first time
// it is drawn and again when its version changes; copies of meshes nobody
// holds any more are freed by Purge, so a long run that builds and drops
// meshes does not grow without end. Each copy's vertex array also has the
// per-instance attributes switched on; the renderer points them into its
// instance buffer for each draw.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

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
    };

    // Per-vertex layout shared with the shaders.
    static constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3;
    static constexpr GLuint kWorld = 4, kParams = 8, kTint = 9; // per instance; the matrix takes 4..7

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
