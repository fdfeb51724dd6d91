#pragma once
// ---------------------------------------------------------------------------
// GLEffectsPass: draws the frame's ribbons and particles over the scene.
//
// All ribbons are one indexed draw and all particles one instanced draw of a
// quad, whatever the number of effects: each particle reads its shape from
// one layer of a texture (ParticleShapeAtlas, made once), so a pixel pays a
// look-up, not every shape's code; and everything is premultiplied, so one blend
// state serves both the particles that blend over the scene and those that
// add light to it (their alpha is zero). Both test against the scene's depth
// without writing it, so effects hide behind tiles and karts but never
// behind each other. The caller sets that state (see GLRenderer::EndFrame).
// ---------------------------------------------------------------------------
#include <memory>
#include <span>
#include <vector>

#include "engine/render/gl/GLTarget.h"
#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GLIndexedArray.h"

namespace Engine {

class GLProgram;

class GLEffectsPass {
public:
    GLEffectsPass();
    ~GLEffectsPass();
    GLEffectsPass(const GLEffectsPass&) = delete;
    GLEffectsPass& operator=(const GLEffectsPass&) = delete;

    void Clear();
    // Appended in the order given; callers give particles back to front.
    void AddParticles(std::span<const ParticleInstance> particles);
    void AddRibbons(const RibbonBatch& ribbons);
    bool Empty() const { return _particles.empty() && _ribbonIndices.empty(); }

    // Ribbons, then particles; adds its draw calls, triangles and particles to `stats`.
    void Draw(const RenderView& view, RenderStats& stats);

private:
    // A particle as the shader reads it.
    struct GpuParticle {
        glm::vec4 positionSize;
        glm::vec4 color;
        glm::vec4 velocityAngle;
        glm::vec4 style; // shape, glow, seed, unused
    };
    void DrawRibbons(const RenderView& view, RenderStats& stats);
    void DrawParticles(const RenderView& view, RenderStats& stats);
    void MakeShapeTexture();

    std::unique_ptr<GLProgram> _particleProgram;
    std::unique_ptr<GLProgram> _ribbonProgram;
    GLuint _quadBuffer = 0, _particleBuffer = 0, _particleArray = 0, _shapeTexture = 0;
    GLIndexedArray _ribbonArrays;
    std::vector<GpuParticle> _particles;
    std::vector<RibbonVertex> _ribbonVertices;
    std::vector<std::uint32_t> _ribbonIndices;
};

} // namespace Engine
