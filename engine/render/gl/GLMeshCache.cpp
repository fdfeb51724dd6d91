/*
 * Turns meshes into vertex arrays that can draw many placements in one call. Get looks a mesh up
 * by address and uploads it when the copy is missing or out of date; Upload interleaves the
 * vertices and records bounds, index count and flatness. PointInstances then aims the instance
 * attributes before a draw, and Purge drops copies whose mesh is gone. The GL work, the
 * destructor's included, needs a current context.
 */
#include "engine/render/gl/GLMeshCache.h"

#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {

namespace {
bool FlatShaded(const Mesh& mesh) {
    if (mesh.normals.size() != mesh.positions.size()) return false;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.normals[mesh.indices[i]];
        for (std::size_t k = 1; k < 3; ++k) {
            if (glm::dot(a, mesh.normals[mesh.indices[i + k]]) < 0.9999f) return false;
        }
    }
    return true;
}

struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};
} // namespace

GLMeshCache::~GLMeshCache() {
    for (auto& [mesh, entry] : _entries) Free(entry);
}

void GLMeshCache::Free(Entry& entry) {
    if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    entry.vertexArray = entry.vertexBuffer = entry.indexBuffer = 0;
}

const GLMeshCache::Entry& GLMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    // Map entries stay put when others are added, so the returned reference holds until Purge
    // erases the entry; the renderer drops its pending batches before it purges.
    Entry& entry = _entries[mesh.get()];
    // A different mesh at a freed mesh's address has another id: upload it afresh.
    if (!entry.vertexArray || entry.id != mesh->Id() || entry.version != mesh->Version() || entry.mesh.expired()) {
        Upload(entry, *mesh);
        entry.mesh = mesh;
        entry.id = mesh->Id();
        entry.version = mesh->Version();
    }
    return entry;
}

void GLMeshCache::Purge() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GLMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    if (!entry.vertexArray) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    std::vector<Vertex> vertices(mesh.VertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        const glm::vec3 p = mesh.positions[i];
        // Short or missing arrays fall back vertex by vertex: normal straight up, colour white, uv
        // zero.
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.f);
        const glm::vec2 t = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.f);
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {t.x, t.y}};
    }
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // This binding is stored in the vertex array, so that array has to be bound first, and it is
    // unbound at the end so later index buffer binds do not change it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(kPosition, 3, offsetof(Vertex, position));
    attribute(kNormal, 3, offsetof(Vertex, normal));
    attribute(kColor, 4, offsetof(Vertex, color));
    attribute(kUv, 2, offsetof(Vertex, uv));
    // Slots 4 to 12 step once per instance instead of once per vertex; where they read from is
    // left to PointInstances.
    for (GLuint i = kWorld; i <= kTint; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(mesh.indices.size());
    entry.boundsMin = mesh.BoundsMin();
    entry.boundsMax = mesh.BoundsMax();
    entry.flatShaded = FlatShaded(mesh);
}

void GLMeshCache::PointInstances(std::size_t firstInstance) {
    // GL 3.3 has no draw call that takes a first instance, so the offset goes into the pointers.
    // At 144 bytes an instance, instance 10 starts at 1440 and its second normal matrix column at
    // 1440 + 64 + 16 = 1520.
    const std::size_t base = firstInstance * sizeof(GpuInstance);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kWorld + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(GpuInstance, world) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(GpuInstance, normalMatrix) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kParams, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuInstance, params)));
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuInstance, tint)));
}

} // namespace Engine
