#include "engine/render/gl/GLRenderer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GLTarget.h"
#include "engine/render/gl/GLEffectsPass.h"
#include "engine/render/gl/GLFrameTargets.h"
#include "engine/render/gl/GLInterfacePass.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLShaderSources.h"
#include "engine/render/gl/GLShoreField.h"

namespace Engine {

namespace {
// Passes in drawing order; a batch belongs to the pass of its material's shader.
constexpr int kOpaquePass = 0, kWaterPass = 1, kTransparentPass = 2;
constexpr unsigned kPurgeEveryFrames = 120;
constexpr int kHardwareSamples = 4;
// On a software rasteriser, batches up to this many triangles a placement (tiles, not karts) count as
// simple: they are drawn first and handed to the rasteriser threads before the detailed ones.
constexpr GLsizei kSimpleTriangles = 200;
// From this _Breaking on, the lit shader draws cracks (it fades them in from here).
constexpr float kCracksFrom = 0.1f;

int PassOf(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Water: return kWaterPass;
    case ShaderKind::Transparent: return kTransparentPass;
    default: return kOpaquePass;
    }
}

int PatternIndex(Pattern p) { return static_cast<int>(p); }

bool ShowsCracks(const InstanceData& instance) { return instance.params.x > kCracksFrom; }

// Premultiplied colour over the scene; the picture's alpha stays opaque so screenshots have no holes.
void BlendPremultiplied() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

std::string ReadDriverName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}
} // namespace

GLRenderer::GLRenderer(int msaaSamples) {
    if (!GLTarget::ContextUsable()) {
        throw std::runtime_error(std::string("The GL renderer needs a current ") + GLTarget::WantedContext().name + " context");
    }
    _driverName = ReadDriverName();
    if (msaaSamples == kAutomaticSamples) msaaSamples = IsSoftwareRasterizer() ? 0 : kHardwareSamples;
    _overlapRaster = IsSoftwareRasterizer();
    LitSlot(Pattern::None, LitMode::PerPixel); // the common one: a shader mistake shows at start-up
    if (const ShaderLibrary::Program* water = ShaderLibrary::FindProgram("water")) {
        _water.program = std::make_unique<GLProgram>("water", water->vertex, water->fragment);
    }
    _breaking = ShaderLibrary::FindPart("breaking");
    _flat.program = std::make_unique<GLProgram>(
        "flat", GLShaderSources::WithDefines(GLShaderSources::kLitVertex, GLShaderSources::kLitVariant).c_str(),
        GLShaderSources::kFlatFragment);
    _meshes = std::make_unique<GLMeshCache>();
    _targets = std::make_unique<GLFrameTargets>(msaaSamples);
    _shore = std::make_unique<GLShoreField>();
    _effects = std::make_unique<GLEffectsPass>();
    _interface = std::make_unique<GLInterfacePass>();
    glGenBuffers(1, &_instanceBuffer);
}

GLRenderer::~GLRenderer() {
    _pending.clear();
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

int GLRenderer::MsaaSamples() const { return _targets->Samples(); }

bool GLRenderer::IsSoftwareRasterizer() const {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (_driverName.find(name) != std::string::npos) return true;
    }
    return false;
}

std::uint64_t GLRenderer::ShoreBakes() const { return _shore->Bakes(); }

void GLRenderer::BeginFrame(const Viewport& viewport, const RenderView& view) {
    _viewport = viewport;
    _view = view;
    _pending.clear();
    _instances.clear();
    _effects->Clear();
    _interface->Clear();
    _building = {};
    _inFrame = true;
}

void GLRenderer::Submit(const DrawBatch& batch) {
    if (!_inFrame || !batch.mesh || !batch.material || batch.instances.empty() || batch.mesh->indices.empty()) return;
    _pending.push_back({batch.mesh, batch.material, _instances.size(), batch.instances.size()});
    _instances.insert(_instances.end(), batch.instances.begin(), batch.instances.end());
}

void GLRenderer::SubmitParticles(std::span<const ParticleInstance> particles) {
    if (_inFrame) _effects->AddParticles(particles);
}

void GLRenderer::SubmitRibbons(const RibbonBatch& ribbons) {
    if (_inFrame) _effects->AddRibbons(ribbons);
}

void GLRenderer::SubmitInterface(const UiDrawList& list) {
    if (_inFrame) _interface->Add(list);
}

void GLRenderer::PackInstances() {
    // The eye's forward axis in the world, to order placements nearest first.
    const glm::vec3 forward(_view.view[0][2], _view.view[1][2], _view.view[2][2]);
    _gpuInstances.resize(_instances.size());
    for (Pending& batch : _pending) {
        batch.gpu = &_meshes->Get(batch.mesh);
        const bool opaque = PassOf(batch.material->shader) == kOpaquePass;
        _depthScratch.clear();
        batch.nearest = 1e30f;
        for (std::size_t i = 0; i < batch.count; ++i) {
            const InstanceData& instance = _instances[batch.first + i];
            const float depth = glm::dot(glm::vec3(instance.world[3]) - _view.cameraPosition, forward);
            _depthScratch.emplace_back(depth, i);
            batch.nearest = std::min(batch.nearest, depth);
        }
        if (opaque) {
            // Nearest first; crumbling placements go last, so the few that show cracks get a draw of their
            // own and the rest of the batch does not pay for cracks.
            const auto cracked = [&](const std::pair<float, std::size_t>& d) {
                return _breaking && ShowsCracks(_instances[batch.first + d.second]);
            };
            std::sort(_depthScratch.begin(), _depthScratch.end(), [&](const auto& a, const auto& b) {
                const bool ca = cracked(a), cb = cracked(b);
                return ca != cb ? cb : a < b;
            });
            batch.cracked = static_cast<std::size_t>(std::count_if(_depthScratch.begin(), _depthScratch.end(), cracked));
        }
        for (std::size_t i = 0; i < batch.count; ++i) {
            const InstanceData& instance = _instances[batch.first + _depthScratch[i].second];
            GLMeshCache::GpuInstance& gpu = _gpuInstances[batch.first + i];
            gpu.world = instance.world;
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(instance.world)));
            for (int c = 0; c < 3; ++c) gpu.normalMatrix[c] = glm::vec4(normalMatrix[c], 0.f);
            gpu.params = instance.params;
            gpu.tint = instance.tint;
        }
    }
    // All instances of the frame in one upload, into a fresh buffer so nothing waits on the last frame.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _gpuInstances.size() * sizeof(GLMeshCache::GpuInstance);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes ? _gpuInstances.data() : nullptr,
                 GL_STREAM_DRAW);
}

void GLRenderer::UpdateShore() {
    const Pending* water = nullptr;
    std::vector<GLShoreField::Source>& sources = _shoreSources;
    sources.clear();
    for (const Pending& batch : _pending) {
        const int pass = PassOf(batch.material->shader);
        if (pass == kWaterPass && !water) water = &batch;
        if (pass == kOpaquePass) {
            sources.push_back({batch.gpu, std::span(_gpuInstances).subspan(batch.first, batch.count), batch.first});
        }
    }
    if (!water) return;
    // The water's rest level: the middle of its mesh's height where it is placed.
    const float meshLevel = 0.5f * (water->gpu->boundsMin.y + water->gpu->boundsMax.y);
    const float level = (_gpuInstances[water->first].world * glm::vec4(0.f, meshLevel, 0.f, 1.f)).y;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    _building.drawCalls += _shore->Update(level, sources);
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
    glUniform1i(program.Location("uShoreField"), 0);
    glUniform4fv(program.Location("uShoreRegion"), 1, glm::value_ptr(_shore->Region()));
}

void GLRenderer::SetMaterialUniforms(const GLProgram& program, const Material& material) const {
    glUniform4fv(program.Location("uBaseColor"), 1, glm::value_ptr(material.baseColor));
    glUniform4fv(program.Location("uSecondaryColor"), 1, glm::value_ptr(material.secondaryColor));
    glUniform1f(program.Location("uPatternScale"), material.patternScale);
    glUniform1f(program.Location("uRimStrength"), material.rimStrength);
    glUniform1i(program.Location("uTransparent"), material.shader == ShaderKind::Transparent ? 1 : 0);
}

GLRenderer::ProgramSlot& GLRenderer::LitSlot(Pattern pattern, LitMode mode) {
    const int p = std::clamp(PatternIndex(pattern), 0, kPatterns - 1);
    ProgramSlot& slot = _lit[p][static_cast<int>(mode)];
    if (!slot.program) {
        static const char* const modes[] = {"", "#define CRACKS\n", "#define VERTEX_LIT\n"};
        const std::string defines = "#define PATTERN " + std::to_string(p) + "\n" + modes[static_cast<int>(mode)] +
                                    GLShaderSources::kLitVariant + GLShaderSources::kLitShading;
        // The crumbling look is the program's own (see ShaderLibrary); only the crack variant reads it.
        const std::string fragmentDefines = mode == LitMode::Cracks ? defines + _breaking : defines;
        slot.program = std::make_unique<GLProgram>(
            "lit " + std::to_string(p) + " " + std::to_string(static_cast<int>(mode)),
            GLShaderSources::WithDefines(GLShaderSources::kLitVertex, defines).c_str(),
            GLShaderSources::WithDefines(GLShaderSources::kLitFragment, fragmentDefines).c_str());
    }
    return slot;
}

void GLRenderer::Use(ProgramSlot& slot) {
    const GLProgram* program = slot.program.get();
    if (program == _current) return;
    program->Use();
    _current = program;
    if (slot.uniformsFrame != _frameCount) {
        SetFrameUniforms(*program); // uniforms stay with the program for the rest of the frame
        slot.uniformsFrame = _frameCount;
    }
}

void GLRenderer::Draw(const Pending& batch) {
    const ShaderKind kind = batch.material->shader;
    if (kind == ShaderKind::Water || kind == ShaderKind::Unlit || kind == ShaderKind::Transparent) {
        Use(kind == ShaderKind::Water && _water.program ? _water : _flat);
        SetMaterialUniforms(*_current, *batch.material);
        DrawRange(batch, 0, batch.count);
        return;
    }
    const std::size_t whole = batch.count - batch.cracked;
    if (whole > 0) {
        const bool perVertex = batch.gpu->flatShaded && batch.material->pattern == Pattern::None;
        Use(LitSlot(batch.material->pattern, perVertex ? LitMode::PerVertex : LitMode::PerPixel));
        SetMaterialUniforms(*_current, *batch.material);
        DrawRange(batch, 0, whole);
    }
    if (batch.cracked > 0) {
        Use(LitSlot(batch.material->pattern, LitMode::Cracks));
        SetMaterialUniforms(*_current, *batch.material);
        DrawRange(batch, whole, batch.cracked);
    }
}

void GLRenderer::DrawRange(const Pending& batch, std::size_t first, std::size_t count) {
    glBindVertexArray(batch.gpu->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    GLMeshCache::PointInstances(batch.first + first);
    glDrawElementsInstanced(GL_TRIANGLES, batch.gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++_building.drawCalls;
    _building.instances += static_cast<int>(count);
    _building.triangles += static_cast<std::int64_t>(batch.gpu->indexCount / 3) * static_cast<std::int64_t>(count);
}

void GLRenderer::HandOver() {
    if (_overlapRaster) glFlush();
}

void GLRenderer::DrawWater() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shore->Texture());
    for (const Pending& batch : _pending) {
        if (PassOf(batch.material->shader) == kWaterPass) Draw(batch);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GLRenderer::DrawScene() {
    _current = nullptr;

    // Opaque: nearest batch first, so what they hide is rejected before it is shaded. A software rasteriser
    // only starts shading when it is handed the work, while the CPU still has to transform every vertex of
    // what follows: there simple batches (many pixels, few triangles) go first, then the water straight
    // after them, and both are handed over at once, so its threads shade the costly water pixels while the
    // detailed batches (karts) are prepared. Karts stand on the tiles, so the water they would have hidden
    // is little; the water's depth still hides what sinks below it, so the picture is the same. The rest of
    // the opaque pass is handed over as soon as it is recorded too. Elsewhere the water comes after all
    // opaque batches, so the depth test rejects every hidden water pixel.
    _order.clear();
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        if (PassOf(_pending[i].material->shader) == kOpaquePass) _order.push_back(i);
    }
    const auto simple = [this](std::size_t i) { return _pending[i].gpu->indexCount / 3 <= kSimpleTriangles; };
    std::stable_sort(_order.begin(), _order.end(), [&](std::size_t a, std::size_t b) {
        if (_overlapRaster && simple(a) != simple(b)) return simple(a);
        return _pending[a].nearest < _pending[b].nearest;
    });
    bool waterDrawn = false;
    for (std::size_t n = 0; n < _order.size(); ++n) {
        Draw(_pending[_order[n]]);
        const bool lastSimple = n + 1 < _order.size() && simple(_order[n]) && !simple(_order[n + 1]);
        if (_overlapRaster && lastSimple) {
            DrawWater();
            waterDrawn = true;
            HandOver();
        }
    }
    if (!waterDrawn) DrawWater();
    HandOver();

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    for (const Pending& batch : _pending) {
        if (PassOf(batch.material->shader) == kTransparentPass) Draw(batch);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Effects and world-space interface: seen from both sides, blended, hidden by the scene, not by each other.
    glDisable(GL_CULL_FACE);
    BlendPremultiplied();
    _effects->Draw(_view, _building);
    _interface->DrawWorldLayers(_view, _building);
    glDepthMask(GL_TRUE);
}

void GLRenderer::SetRenderScale(float scale) { _renderScale = std::clamp(scale, kMinRenderScale, 1.f); }

void GLRenderer::EndFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    const auto scaled = [this](int size) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * _renderScale)));
    };
    _targets->Ensure(scaled(_viewport.width), scaled(_viewport.height));
    PackInstances();
    if (_view.scene) UpdateShore();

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
    if (_targets->Samples() > 0) GLTarget::EnableMultisample();
    glDisable(GL_BLEND);
    if (_view.scene) DrawScene();

    // Screen-space interface over everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BlendPremultiplied();
    // Laid out in window pixels; the projection maps them onto the picture whatever its scale.
    _interface->DrawScreenLayers(_viewport.width, _viewport.height, _building);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    _targets->Finish();
    if (_present) _targets->Present(_viewport.width, _viewport.height);
    _building.textureUploads = _interface->Textures().TakeUploads();
    _stats = _building;
    _hasFrame = true;
    _pending.clear();
    _interface->EndFrame();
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
