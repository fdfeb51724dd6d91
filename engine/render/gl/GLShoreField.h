#pragma once
// ---------------------------------------------------------------------------
// GLShoreField: how far each point of the water is from the nearest thing
// standing in it, as a texture the water shader reads once per pixel to
// draw its foam ring and its shallow-to-deep colour (red: the distance over
// kFarthest; green: how deep the water looks, 1 - exp(-kDeepening * d)).
//
// The field is baked, not recomputed per pixel: the cross-section of
// everything that crosses the water line is drawn from above into a mask
// (from the water level down, the nearest surface seen from inside an
// object marks the point as inside it), read back, turned into distances
// (DistanceField) and uploaded. It covers the footprint of those objects
// plus kFarthest around them; everything beyond reads kFarthest. Tiles are
// still until they drop, so the bake runs only when the set of crossing
// placements changes (a mesh, a transform, the water level): a steady arena
// costs one look-up per water pixel and no bake at all.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/gl/GLTarget.h"
#include <glm/glm.hpp>

#include "engine/render/gl/GLMeshCache.h"

namespace Engine {

class GLProgram;

class GLShoreField {
public:
    static constexpr float kFarthest = 4.f;  // world units; the field holds no larger distance
    static constexpr float kTexelSize = 0.06f; // world units per texel when the footprint allows
    static constexpr int kMaxResolution = 256; // a bake (mask, read-back, distances) then costs about a millisecond
    static constexpr float kDeepening = 3.5f; // how fast the water turns deep away from the shore, per unit

    // One batch of opaque placements that may stand in the water; its instances sit in the bound
    // GL_ARRAY_BUFFER from firstInstance on (GpuInstance layout).
    struct Source {
        const GLMeshCache::Entry* mesh;
        std::span<const GLMeshCache::GpuInstance> instances;
        std::size_t firstInstance;
    };

    GLShoreField();
    ~GLShoreField();
    GLShoreField(const GLShoreField&) = delete;
    GLShoreField& operator=(const GLShoreField&) = delete;

    // Brings the field up to date; returns the draw calls a bake took (0 when nothing changed).
    // Leaves the framebuffer, viewport and program to the caller to set again.
    int Update(float waterLevel, std::span<const Source> sources);

    GLuint Texture() const { return _distanceTexture; }
    // xy: the world x and z of the field's corner, z: 1 / its side, w: kFarthest (red 1 in the texture).
    glm::vec4 Region() const { return _region; }
    std::uint64_t Bakes() const { return _bakes; }

private:
    static bool Crosses(const GLMeshCache::Entry& mesh, const glm::mat4& world, float waterLevel, glm::vec2& footMin,
                        glm::vec2& footMax);
    int Bake(float waterLevel, std::span<const Source> sources, glm::vec2 footMin, glm::vec2 footMax);
    void EnsureMaskTarget(int resolution);
    void UploadDistances(int resolution, const std::vector<float>& distances);

    std::unique_ptr<GLProgram> _maskProgram;
    GLuint _maskFbo = 0, _maskColor = 0, _maskDepth = 0;
    int _maskResolution = 0;
    GLuint _distanceTexture = 0;
    glm::vec4 _region{0.f, 0.f, 1.f, kFarthest};
    std::uint64_t _signature = 0;
    bool _hasSignature = false;
    std::uint64_t _bakes = 0;
    std::vector<std::uint8_t> _mask;
    std::vector<float> _distances;
    std::vector<std::uint8_t> _texels;
};

} // namespace Engine
