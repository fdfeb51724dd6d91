#include "engine/render/gl/GLRenderer.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GLFrameTargets.h"
#include "engine/render/gl/GLMeshCache.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

namespace {
// Passes in drawing order; a batch belongs to the pass of its material's shader.
constexpr int kOpaquePass = 0, kWaterPass = 1, kTransparentPass = 2;
constexpr unsigned kPurgeEveryFrames = 120;

int PassOf(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Water: return kWaterPass;
    case ShaderKind::Transparent: return kTransparentPass;
    default: return kOpaquePass;
    }
}

int PatternIndex(Pattern p) { return static_cast<int>(p); }
} // namespace

GLRenderer::GLRenderer(int msaaSamples) {
    if (!SDL_GL_GetCurrentContext() || epoxy_gl_version() < 33) {
        throw std::runtime_error("The GL renderer needs a current OpenGL 3.3 context");
    }
    _lit = std::make_unique<GLProgram>("lit", GLShaderSources::kLitVertex, GLShaderSources::kLitFragment);
    _water = std::make_unique<GLProgram>("water", GLShaderSources::kWaterVertex, GLShaderSources::kWaterFragment);
    _flat = std::make_unique<GLProgram>("flat", GLShaderSources::kLitVertex, GLShaderSources::kFlatFragment);
    _meshes = std::make_unique<GLMeshCache>();
    _targets = std::make_unique<GLFrameTargets>(msaaSamples);
    glGenBuffers(1, &_instanceBuffer);
}

GLRenderer::~GLRenderer() {
    _pending.clear();
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

int GLRenderer::MsaaSamples() const { return _targets->Samples(); }

void GLRenderer::BeginFrame(const Viewport& viewport, const RenderView& view) {
    _viewport = viewport;
    _view = view;
    _pending.clear();
    _instances.clear();
    _building = {};
    _inFrame = true;
}

void GLRenderer::Submit(const DrawBatch& batch) {
    if (!_inFrame || !batch.mesh || !batch.material || batch.instances.empty() || batch.mesh->indices.empty()) return;
    _pending.push_back({batch.mesh, batch.material, _instances.size(), batch.instances.size()});
    _instances.insert(_instances.end(), batch.instances.begin(), batch.instances.end());
}

void GLRenderer::SetFrameUniforms(const GLProgram& program) const {
    const glm::mat4 viewProjection = _view.projection * _view.view;
    glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.Location("uCameraPos"), 1, glm::value_ptr(_view.cameraPosition));
    const glm::vec3 toLight = -glm::normalize(_view.lightDirection);
    glUniform3fv(program.Location("uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(program.Location("uLightColor"), 1, glm::value_ptr(_view.lightColor));
    glUniform3fv(program.Location("uAmbient"), 1, glm::value_ptr(_view.ambientColor));
    glUniform4fv(program.Location("uFogColor"), 1, glm::value_ptr(_view.clearColor));
    glUniform2f(program.Location("uFogRange"), _view.fogStart, _view.fogEnd);
    glUniform1f(program.Location("uTime"), _view.time);
    glUniform2f(program.Location("uNearFar"), _view.nearPlane, _view.farPlane);
    glUniform2f(program.Location("uViewportSize"), static_cast<float>(_targets->Width()),
                static_cast<float>(_targets->Height()));
    glUniform1i(program.Location("uSceneDepth"), 0);
    const glm::mat4 inverseViewProjection = glm::inverse(viewProjection);
    glUniformMatrix4fv(program.Location("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform1f(program.Location("uPixelsPerUnit"), 0.5f * static_cast<float>(_targets->Height()) * _view.projection[1][1]);
}

void GLRenderer::SetMaterialUniforms(const GLProgram& program, const Material& material) const {
    glUniform4fv(program.Location("uBaseColor"), 1, glm::value_ptr(material.baseColor));
    glUniform4fv(program.Location("uSecondaryColor"), 1, glm::value_ptr(material.secondaryColor));
    glUniform1i(program.Location("uPattern"), PatternIndex(material.pattern));
    glUniform1f(program.Location("uPatternScale"), material.patternScale);
    glUniform1f(program.Location("uRimStrength"), material.rimStrength);
    glUniform1i(program.Location("uTransparent"), material.shader == ShaderKind::Transparent ? 1 : 0);
}

void GLRenderer::Draw(const Pending& batch) {
    const GLProgram* program = _lit.get();
    if (batch.material->shader == ShaderKind::Water) program = _water.get();
    else if (batch.material->shader == ShaderKind::Unlit || batch.material->shader == ShaderKind::Transparent)
        program = _flat.get();
    if (program != _current) {
        program->Use();
        SetFrameUniforms(*program);
        _current = program;
    }
    SetMaterialUniforms(*program, *batch.material);

    const GLMeshCache::Entry& mesh = _meshes->Get(batch.mesh);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t base = batch.first * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(GLMeshCache::kWorld + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, world) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(GLMeshCache::kParams, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, params)));
    glVertexAttribPointer(GLMeshCache::kTint, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, tint)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++_building.drawCalls;
    _building.instances += static_cast<int>(batch.count);
    _building.triangles += static_cast<std::int64_t>(mesh.indexCount / 3) * static_cast<std::int64_t>(batch.count);
}

void GLRenderer::DrawPass(int pass) {
    for (const Pending& batch : _pending) {
        if (PassOf(batch.material->shader) == pass) Draw(batch);
    }
}

void GLRenderer::EndFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    _targets->Ensure(_viewport.width, _viewport.height);

    // All instances of the frame in one upload; the buffer only grows.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _instances.size() * sizeof(InstanceData);
    if (bytes > _instanceCapacity) {
        _instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW); // orphan
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());

    _targets->BindScene();
    glClearColor(_view.clearColor.r, _view.clearColor.g, _view.clearColor.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view is left-handed (+z forward), so outward faces reach the screen clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    if (_targets->Samples() > 0) glEnable(GL_MULTISAMPLE);
    glDisable(GL_BLEND);
    _current = nullptr;

    DrawPass(kOpaquePass);
    bool hasWater = false;
    for (const Pending& p : _pending) hasWater = hasWater || PassOf(p.material->shader) == kWaterPass;
    if (hasWater) {
        _targets->ResolveDepth();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _targets->DepthTexture());
        DrawPass(kWaterPass);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glEnable(GL_BLEND);
    // Colour blends; the picture stays opaque so screenshots have no holes.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    DrawPass(kTransparentPass);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    _targets->ResolveColor();
    if (_present) _targets->Present();
    _stats = _building;
    _hasFrame = true;
    _pending.clear();
    if (++_frameCount % kPurgeEveryFrames == 0) _meshes->Purge();
}

PixelBuffer GLRenderer::ReadPixels() {
    PixelBuffer out;
    if (!_hasFrame) return out;
    out.width = _targets->Width();
    out.height = _targets->Height();
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    _targets->BindResolvedForRead();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

} // namespace Engine
