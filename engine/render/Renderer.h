#pragma once
// ---------------------------------------------------------------------------
// Renderer: the one door through which a frame reaches the screen.
//
// A frame is BeginFrame, any number of Submit calls, EndFrame. Each
// submitted batch is one mesh drawn with one material at one or more places
// (instances), and a renderer draws it with one draw call. The renderer sorts
// by itself what must come first — opaque surfaces, then water (which needs
// the depth of what stands in it), then transparent ones — so callers submit
// in any order. Batches and their instance data only need to live until
// Submit returns.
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

struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int instances = 0;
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
    virtual void EndFrame() = 0;
    // The last finished frame; empty when nothing was drawn yet.
    virtual PixelBuffer ReadPixels() = 0;
    // Counts of the last finished frame.
    virtual RenderStats Stats() const = 0;
};

} // namespace Engine
