#pragma once
// ---------------------------------------------------------------------------
// Renderer: the one door through which a frame reaches the screen.
//
// A frame is BeginFrame, any number of Submit calls, EndFrame. Each
// submitted batch is one mesh drawn with one material at one or more places
// (instances), and a renderer draws it with one draw call. The renderer sorts
// by itself what must come first — opaque surfaces, then water (whose foam
// rings whatever crosses its surface), then transparent ones, then the
// effects (ribbons, then particles), then the interface — so callers submit
// in any order. Batches, particles, ribbons and the interface's draw list
// only need to live until their Submit call returns.
//
// Particles of every effect arrive together, already sorted back to front,
// so a renderer draws them all in one call whatever their shape: soft ones
// blend over the scene, glowing ones add light (see ParticleInstance::glow).
// The interface arrives as the UiDrawList of the frame: world layers are
// drawn in the scene, depth-tested against it; screen layers over
// everything, in pixels from the bottom-left corner.
//
// GLRenderer draws with OpenGL; NullRenderer draws nothing for headless runs
// and says so through DrawsAnything, so the caller can skip gathering the
// frame at all.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Mesh;
class Material;
class UiDrawList;

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Everything about the frame that is not a batch: camera, light, sky, fog, time.
struct RenderView {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 cameraPosition{0.f};
    float nearPlane = 0.3f;
    float farPlane = 200.f;
    glm::vec4 clearColor{0.55f, 0.8f, 0.95f, 1.f}; // the sky, also the colour fog fades to
    glm::vec3 lightDirection{0.3f, -0.85f, 0.4f};  // the way the light travels
    glm::vec3 lightColor{0.55f, 0.53f, 0.48f};     // already times the intensity
    glm::vec3 ambientColor{0.52f, 0.54f, 0.62f};
    float fogStart = 30.f;
    float fogEnd = 80.f;
    float time = 0.f; // seconds of game time, for moving water
    bool scene = true; // false when there is no camera: only the interface's screen layers are drawn
};

// One placement of a batch's mesh: where, and the renderer's packed property values.
struct InstanceData {
    glm::mat4 world{1.f};
    glm::vec4 params{0.f}; // see PropertyBlock::ShaderParams
    glm::vec4 tint{1.f};
};

struct DrawBatch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    std::span<const InstanceData> instances;
};

// What a particle looks like; each effect kind has its own.
enum class ParticleShape : std::uint8_t {
    Soft,    // a round glow fading from the centre (bursts)
    Puff,    // a lumpy soft ball, lit from above (dust, smoke)
    Streak,  // a short line stretched along the particle's screen motion (sparks)
    Droplet, // a round drop with a bright highlight (splash)
    Flake,   // a small square spinning and flipping in the air (confetti)
    Flame    // a tongue of fire narrowing upward, hot at its core (flames)
};

// One camera-facing particle.
struct ParticleInstance {
    glm::vec3 position{0.f}; // world centre
    float size = 1.f;        // world units across
    glm::vec4 color{1.f};    // straight (not premultiplied) RGBA
    glm::vec3 velocity{0.f}; // world units per second; streaks stretch along it
    float rotation = 0.f;    // radians in the screen plane (flakes)
    float glow = 0.f;        // 0 blends over the scene, 1 adds its light to it
    float seed = 0.f;        // 0..1, varies the shape from particle to particle
    ParticleShape shape = ParticleShape::Soft;
};

// Ribbons (trails): camera-facing triangle strips built by the caller.
struct RibbonVertex {
    glm::vec3 position{0.f};
    glm::vec4 color{1.f}; // straight RGBA
    float across = 0.f;   // -1 at one edge, 1 at the other, so edges can be soft
};

struct RibbonBatch {
    std::span<const RibbonVertex> vertices;
    std::span<const std::uint32_t> indices; // three per triangle
};

struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int instances = 0;
    int particles = 0;
    // Interface textures sent to the GPU in that frame (new, or changed since their last upload).
    int textureUploads = 0;
};

// RGBA8 pixels with the bottom row first, like screen coordinates.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // False for a renderer that would throw every batch away; callers then skip building the frame.
    virtual bool DrawsAnything() const { return true; }
    virtual void BeginFrame(const Viewport& viewport, const RenderView& view) = 0;
    virtual void Submit(const DrawBatch& batch) = 0;
    // Every particle of the frame, sorted back to front. Renderers that draw no effects ignore them.
    virtual void SubmitParticles(std::span<const ParticleInstance> /*particles*/) {}
    virtual void SubmitRibbons(const RibbonBatch& /*ribbons*/) {}
    // The interface of the frame (see UiDrawList for its coordinates, colours and textures).
    virtual void SubmitInterface(const UiDrawList& /*list*/) {}
    virtual void EndFrame() = 0;
    // The last finished frame; empty when nothing was drawn yet.
    virtual PixelBuffer ReadPixels() = 0;
    // Counts of the last finished frame.
    virtual RenderStats Stats() const = 0;
};

} // namespace Engine
