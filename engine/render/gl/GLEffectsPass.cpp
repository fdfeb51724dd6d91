/*
 * Collects a frame's particles and ribbon triangles in CPU arrays and turns each kind into a
 * single draw call. AddParticles and AddRibbons append, Draw uploads the arrays and issues the
 * calls, and Clear empties them for the next frame. Draw does not clear, so a second Draw without
 * Clear repeats the same effects. The constructor makes the programs, vertex arrays and shape
 * texture, so a GL context must be current there, in Draw and in the destructor.
 */
#include "engine/render/gl/GLEffectsPass.h"

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ParticleShapeAtlas.h"
#include "engine/render/gl/GLIndexedArray.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLSampling.h"
#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

namespace {

// Grows the bound buffer when needed, orphans it otherwise (no waiting on last frame's draws), then fills it.
void Upload(GLenum target, std::size_t bytes, const void* data) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
} // namespace

GLEffectsPass::GLEffectsPass() {
    _particleProgram = std::make_unique<GLProgram>("particle", GLShaderSources::kParticleVertex,
                                                   GLShaderSources::kParticleFragment);
    _ribbonProgram = std::make_unique<GLProgram>("ribbon", GLShaderSources::kRibbonVertex,
                                                 GLShaderSources::kRibbonFragment);

    // Particles: a shared quad, then one GpuParticle per instance.
    const float corners[] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};
    glGenVertexArrays(1, &_particleArray);
    glGenBuffers(1, &_quadBuffer);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    // The corners run bottom left, bottom right, top left, top right, the order in which a
    // four-vertex triangle strip covers the whole quad.
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // Locations 1 to 4 each take one vec4 of GpuParticle, at byte offsets 0, 16, 32 and 48, so the
    // order of its fields must match the shader's inputs.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(GpuParticle), BufferOffset(i * sizeof(glm::vec4)));
        // Divisor 1 moves these attributes on once per particle; without it they would advance
        // with each corner of the quad.
        glVertexAttribDivisor(1 + i, 1);
    }

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // The counts 3, 4 and 1 are the floats in each RibbonVertex field, so a change to that struct
    // must be made here too.
    _ribbonArrays = GLIndexedArray::Make(
        sizeof(RibbonVertex),
        {{3, offsetof(RibbonVertex, position)}, {4, offsetof(RibbonVertex, color)}, {1, offsetof(RibbonVertex, across)}});
    MakeShapeTexture();
}

void GLEffectsPass::MakeShapeTexture() {
    constexpr int size = ParticleShapeAtlas::kSize;
    const std::vector<std::uint8_t> texels = ParticleShapeAtlas::Texels();
    glGenTextures(1, &_shapeTexture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _shapeTexture);
    // Nearest texel: the shapes are smooth and a particle is rarely larger on screen than a layer, so it
    // looks the same as filtering, for a quarter of the reads (a software rasteriser pays for each).
    // Clamped: a turned puff reads past its layer's edge, where every shape is empty.
    SetClampedSampling(GL_TEXTURE_2D_ARRAY, GL_NEAREST);
    // Unpack alignment is context-wide state that another upload may have changed. Rows of
    // four-byte texels are always a multiple of 4 bytes, so this value adds no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, ParticleShapeAtlas::kShapes, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

GLEffectsPass::~GLEffectsPass() {
    glDeleteVertexArrays(1, &_particleArray);
    const GLuint buffers[] = {_quadBuffer, _particleBuffer};
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &_shapeTexture);
    _ribbonArrays.Release();
}

void GLEffectsPass::Clear() {
    _particles.clear();
    _ribbonVertices.clear();
    _ribbonIndices.clear();
}

void GLEffectsPass::AddParticles(std::span<const ParticleInstance> particles) {
    for (const ParticleInstance& p : particles) {
        // The shape travels as a float holding its enum value, Soft as 0 and Flame as 5, so the
        // order of ParticleShape is part of what the shader receives.
        _particles.push_back({glm::vec4(p.position, p.size), p.color, glm::vec4(p.velocity, p.rotation),
                              glm::vec4(static_cast<float>(p.shape), p.glow, p.seed, 0.f)});
    }
}

void GLEffectsPass::AddRibbons(const RibbonBatch& ribbons) {
    // A batch's indices count from its own first vertex, so they are shifted by the vertices
    // already collected: with 10 stored, index 2 becomes 12. The base must be read before the new
    // vertices go in.
    const auto base = static_cast<std::uint32_t>(_ribbonVertices.size());
    _ribbonVertices.insert(_ribbonVertices.end(), ribbons.vertices.begin(), ribbons.vertices.end());
    for (std::uint32_t index : ribbons.indices) {
        if (index < ribbons.vertices.size()) _ribbonIndices.push_back(base + index);
    }
}

void GLEffectsPass::Draw(const RenderView& view, RenderStats& stats) {
    if (!_ribbonIndices.empty()) DrawRibbons(view, stats);
    if (!_particles.empty()) DrawParticles(view, stats);
}

void GLEffectsPass::DrawRibbons(const RenderView& view, RenderStats& stats) {
    _ribbonProgram->Use();
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(_ribbonProgram->Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The index buffer binding belongs to the vertex array, so the array must be bound before the
    // index upload below. The GL_ARRAY_BUFFER binding does not, which is why the vertex buffer is
    // bound by hand.
    glBindVertexArray(_ribbonArrays.array);
    glBindBuffer(GL_ARRAY_BUFFER, _ribbonArrays.vertices);
    Upload(GL_ARRAY_BUFFER, _ribbonVertices.size() * sizeof(RibbonVertex), _ribbonVertices.data());
    Upload(GL_ELEMENT_ARRAY_BUFFER, _ribbonIndices.size() * sizeof(std::uint32_t), _ribbonIndices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_ribbonIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(_ribbonIndices.size() / 3);
}

void GLEffectsPass::DrawParticles(const RenderView& view, RenderStats& stats) {
    _particleProgram->Use();
    glUniformMatrix4fv(_particleProgram->Location("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(_particleProgram->Location("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform2f(_particleProgram->Location("uFogRange"), view.fogStart, view.fogEnd);
    constexpr float texels = ParticleShapeAtlas::kSize;
    // Used as c * scale + offset, these take 0..1 to the centres of a layer's first and last
    // texels: with 64 texels, 0 would give 0.5/64 and 1 would give 63.5/64.
    glUniform1f(_particleProgram->Location("uAtlasScale"), (texels - 1.f) / texels);
    glUniform1f(_particleProgram->Location("uAtlasOffset"), 0.5f / texels);
    glUniform2f(_particleProgram->Location("uShade"), ParticleShapeAtlas::kShadeFloor, ParticleShapeAtlas::kShadeRange);
    // A sampler uniform holds a texture unit number, so this 0 must agree with GL_TEXTURE0 below.
    glUniform1i(_particleProgram->Location("uShapes"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _shapeTexture);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    Upload(GL_ARRAY_BUFFER, _particles.size() * sizeof(GpuParticle), _particles.data());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_particles.size()));
    ++stats.drawCalls;
    // Each quad is two triangles, so 100 particles add 200 triangles but only one draw call.
    stats.triangles += 2 * static_cast<std::int64_t>(_particles.size());
    stats.particles += static_cast<int>(_particles.size());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

} // namespace Engine
