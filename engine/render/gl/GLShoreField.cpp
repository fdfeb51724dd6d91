/*
 * Keeps a texture of how far each point of the water is from the nearest object standing in it.
 * Update hashes the water level and the placements whose boxes cross it, and stops there when the
 * hash matches the last one. Otherwise Bake draws the crossing batches from above into a mask,
 * reads it back, turns it into distances on the CPU and hands them to UploadDistances. The
 * instance data must already be on the GPU by then, because Bake draws from each source's
 * firstInstance.
 */
#include "engine/render/gl/GLShoreField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/portable/BitCast.h"
#include "engine/render/DistanceField.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLSampling.h"
#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

namespace {
constexpr float kMaskDepth = 50.f; // how far below the water line the bake looks
constexpr int kMinResolution = 32;

// The old hash is shifted into the new one, so the order of the values counts: the same placements
// in another order give another signature.
std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Hashes the bit patterns, so even the smallest change of a matrix element counts as a move.
std::uint64_t MixFloats(std::uint64_t h, const float* values, int count) {
    for (int i = 0; i < count; ++i) h = Mix(h, BitCast<std::uint32_t>(values[i]));
    return h;
}

// From the water level straight down, the square [origin, origin + side] filling the target.
glm::mat4 TopDown(glm::vec2 center, float half, float waterLevel) {
    // World x becomes screen x and world z becomes screen y, so rows of the mask run along x with
    // z growing from row to row. With the water at 0, a height of 0 lands on depth -1 (the near
    // plane), -25 on 0 and -50 on 1 (the far plane).
    glm::mat4 m(0.f);
    m[0][0] = 1.f / half;
    m[3][0] = -center.x / half;
    m[2][1] = 1.f / half;
    m[3][1] = -center.y / half;
    m[1][2] = -2.f / kMaskDepth; // deeper is farther; anything above the water is cut by the near plane
    m[3][2] = 2.f * waterLevel / kMaskDepth - 1.f;
    m[3][3] = 1.f;
    return m;
}
} // namespace

GLShoreField::GLShoreField() {
    _maskProgram = std::make_unique<GLProgram>("shore mask", GLShaderSources::kShoreMaskVertex,
                                               GLShaderSources::kShoreMaskFragment);
    glGenTextures(1, &_distanceTexture);
    glBindTexture(GL_TEXTURE_2D, _distanceTexture);
    // The filter also makes the texture complete: GL's default minifying filter expects mipmaps,
    // and none are uploaded.
    SetClampedSampling(GL_TEXTURE_2D, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    // One texel at the farthest distance reads as open water at any coordinate, so the texture can
    // be sampled before the first bake.
    UploadDistances(1, std::vector<float>{kFarthest});
}

GLShoreField::~GLShoreField() {
    if (_distanceTexture) glDeleteTextures(1, &_distanceTexture);
    if (_maskFbo) glDeleteFramebuffers(1, &_maskFbo);
    // Deleting the name 0 is ignored by GL, so these need no test when no mask was ever drawn.
    const GLuint rbs[] = {_maskColor, _maskDepth};
    glDeleteRenderbuffers(2, rbs);
}

// Tests the box around the eight transformed corners, so a rotated mesh may count as crossing when
// only its box does. The footprint is grown, not reset: callers start it inverted (1e30, -1e30)
// and gather several placements into it. It stays untouched when the result is false.
bool GLShoreField::Crosses(const GLMeshCache::Entry& mesh, const glm::mat4& world, float waterLevel,
                           glm::vec2& footMin, glm::vec2& footMax) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                              (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                              (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        const glm::vec3 p(world * glm::vec4(local, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Both comparisons are strict: a box that merely touches the water level does not cross it.
    if (!(lo.y < waterLevel && hi.y > waterLevel)) return false;
    footMin = glm::min(footMin, glm::vec2(lo.x, lo.z));
    footMax = glm::max(footMax, glm::vec2(hi.x, hi.z));
    return true;
}

// Returns the number of draw calls spent, 0 when nothing had to be drawn.
int GLShoreField::Update(float waterLevel, std::span<const Source> sources) {
    std::uint64_t signature = Mix(0x5110AE, BitCast<std::uint32_t>(waterLevel));
    glm::vec2 footMin(1e30f), footMax(-1e30f);
    bool any = false;
    for (const Source& source : sources) {
        for (const GLMeshCache::GpuInstance& instance : source.instances) {
            // Placements clear of the water stay out of the signature, so they can move without
            // causing a bake.
            if (!Crosses(*source.mesh, instance.world, waterLevel, footMin, footMax)) continue;
            any = true;
            signature = Mix(Mix(signature, source.mesh->id), source.mesh->version);
            signature = MixFloats(signature, &instance.world[0][0], 16);
        }
    }
    // The flag makes the first call go through whatever value _signature starts with.
    if (_hasSignature && signature == _signature) return 0;
    _signature = signature;
    _hasSignature = true;
    ++_bakes;
    if (!any) {
        // _region may keep its old values here, since a single clamped texel gives the same answer
        // everywhere.
        UploadDistances(1, std::vector<float>{kFarthest});
        return 0;
    }
    return Bake(waterLevel, sources, footMin, footMax);
}

void GLShoreField::EnsureMaskTarget(int resolution) {
    // Storage is made anew only when the resolution changes; the framebuffer and renderbuffer
    // names are kept.
    if (_maskFbo && resolution == _maskResolution) return;
    if (!_maskFbo) {
        glGenFramebuffers(1, &_maskFbo);
        glGenRenderbuffers(1, &_maskColor);
        glGenRenderbuffers(1, &_maskDepth);
    }
    _maskResolution = resolution;
    glBindFramebuffer(GL_FRAMEBUFFER, _maskFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, _maskColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_R8, resolution, resolution);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _maskColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _maskDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, resolution, resolution);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _maskDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

int GLShoreField::Bake(float waterLevel, std::span<const Source> sources, glm::vec2 footMin, glm::vec2 footMax) {
    const glm::vec2 extent = footMax - footMin;
    // The margin of kFarthest on each side lets distances grow to about their maximum before the
    // border, so clamped look-ups beyond it continue as open water.
    const float side = std::max(extent.x, extent.y) + 2.f * kFarthest;
    const glm::vec2 center = 0.5f * (footMin + footMax);
    const int resolution =
        std::clamp(static_cast<int>(std::ceil(side / kTexelSize)), kMinResolution, kMaxResolution);
    // Worked out from the clamped resolution, so it can differ from kTexelSize: a small region
    // gets finer texels, a very large one coarser.
    const float texel = side / static_cast<float>(resolution);

    EnsureMaskTarget(resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, _maskFbo);
    glViewport(0, 0, resolution, resolution);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    GLTarget::ClearDepth(1.f);
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // the faces seen from inside an object are what marks it
    // Mapping z to screen y mirrors the view from above, so triangles wound counter-clockwise seen
    // from outside arrive clockwise.
    glFrontFace(GL_CW);
    _maskProgram->Use();
    const glm::mat4 topDown = TopDown(center, 0.5f * side, waterLevel);
    glUniformMatrix4fv(_maskProgram->Location("uViewProjection"), 1, GL_FALSE, &topDown[0][0]);
    int drawCalls = 0;
    for (const Source& source : sources) {
        // The footprint is already known from Update; these only satisfy Crosses.
        glm::vec2 ignoredMin(1e30f), ignoredMax(-1e30f);
        const bool crossing = std::any_of(source.instances.begin(), source.instances.end(), [&](const auto& instance) {
            return Crosses(*source.mesh, instance.world, waterLevel, ignoredMin, ignoredMax);
        });
        if (!crossing) continue;
        // Placements of the batch that do not cross the water add nothing: above it they are cut away,
        // below it they are seen from outside.
        glBindVertexArray(source.mesh->vertexArray);
        // Called with the mesh's vertex array bound, since attribute pointers are stored in it.
        GLMeshCache::PointInstances(source.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, source.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(source.instances.size()));
        ++drawCalls;
    }
    glBindVertexArray(0);

    _mask.resize(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution));
    // Rows must be tightly packed to fit _mask: at a width of 33, GL's default alignment of 4
    // would write 36 bytes a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, resolution, resolution, GL_RED, GL_UNSIGNED_BYTE, _mask.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    DistanceField::Compute(_mask, resolution, resolution, _distances);
    // Distances run between texel centres; half a texel less puts zero on the mask's edge.
    for (float& d : _distances) d = std::clamp((d - 0.5f) * texel, 0.f, kFarthest);
    UploadDistances(resolution, _distances);
    // A point's texture coordinate is its (x, z) minus the origin, times 1 / side, so the centre
    // maps to 0.5; the last component turns the stored red value back into world units.
    const glm::vec2 origin = center - glm::vec2(0.5f * side);
    _region = glm::vec4(origin.x, origin.y, 1.f / side, kFarthest);
    return drawCalls;
}

void GLShoreField::UploadDistances(int resolution, const std::vector<float>& distances) {
    // Two bytes a texel, the cheapest thing to filter: the distance over kFarthest (0.016 units a step, fine
    // for foam bands a tenth of a unit wide), and how deep the water looks there, so the shader need not
    // work that out for every pixel.
    _texels.resize(distances.size() * 2);
    for (std::size_t i = 0; i < distances.size(); ++i) {
        const float d = std::clamp(distances[i], 0.f, kFarthest);
        // Half of kFarthest gives 127.5, stored as 128; the second byte starts at 0 on the shore
        // and rises towards 255 with distance.
        _texels[2 * i] = static_cast<std::uint8_t>(std::lround(d / kFarthest * 255.f));
        _texels[2 * i + 1] = static_cast<std::uint8_t>(std::lround((1.f - std::exp(-d * kDeepening)) * 255.f));
    }
    glBindTexture(GL_TEXTURE_2D, _distanceTexture);
    // Rows are two bytes a texel, so odd widths are no multiple of 4: the single-texel texture has
    // a row of 2 bytes. GL's default of 4 is put back afterwards for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, resolution, resolution, 0, GL_RG, GL_UNSIGNED_BYTE, _texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Engine
