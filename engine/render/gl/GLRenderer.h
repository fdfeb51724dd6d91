#pragma once
// ---------------------------------------------------------------------------
// GLRenderer: the OpenGL 3.3 core renderer.
//
// Every submitted batch is one instanced draw call: the frame's instance data
// goes to the GPU in one upload at the end of the frame (with each
// placement's normal matrix worked out once on the CPU), and each batch's
// vertex array is pointed at its slice. A frame is drawn in this order:
//   1. opaque batches and their placements, nearest first (so hidden pixels
//      are rejected by the depth test before they are shaded); on a software
//      rasteriser simple batches (tiles) come first, then the water, and both
//      are handed to its threads before the CPU prepares the detailed
//      batches (karts), and each pass is handed over as soon as it is
//      recorded;
//   2. water (after all opaque batches on other drivers), with its shoreline
//      read from a baked distance field (GLShoreField; re-baked only when
//      what crosses the water moved);
//   3. transparent batches (blob shadows), blended without writing depth;
//   4. effects: all ribbons in one call, all particles in another
//      (GLEffectsPass);
//   5. the interface: world layers in the scene, then screen layers over
//      everything (GLInterfacePass);
// into a picture of our own, copied to the window's framebuffer unless that
// is switched off. ReadPixels reads that picture.
//
// Lit batches are drawn with the variant of the lit program that has just
// what they need (a software rasteriser pays for every branch of a shader at
// every pixel): meshes with flat faces and no pattern (tiles) are lit per
// vertex, patterns are compiled in one at a time, and the crumbling
// placements of a batch that show cracks are drawn by a second call with
// the crack variant, so the rest of the batch does not pay for them. The
// water program and the look of cracks are the program's own, taken from
// the ShaderLibrary when the renderer is made.
//
// Multisampling smooths edges where it is cheap: by default a hardware
// driver gets 4 samples, while a software rasteriser (Mesa's llvmpipe or
// softpipe, which pay for every sample on the CPU) draws single-sampled.
//
// Needs a current GL 3.3 context from construction to destruction (the
// Window provides one); without one construction throws std::runtime_error.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLMeshCache.h"
#include "engine/render/gl/GLShoreField.h"

namespace Engine {

class GLEffectsPass;
class GLFrameTargets;
class GLInterfacePass;
class GLProgram;

class GLRenderer final : public Renderer {
public:
    // Picks the samples per pixel from the driver (see above).
    static constexpr int kAutomaticSamples = -1;

    explicit GLRenderer(int msaaSamples = kAutomaticSamples);
    ~GLRenderer() override;

    void BeginFrame(const Viewport& viewport, const RenderView& view) override;
    void Submit(const DrawBatch& batch) override;
    void SubmitParticles(std::span<const ParticleInstance> particles) override;
    void SubmitRibbons(const RibbonBatch& ribbons) override;
    void SubmitInterface(const UiDrawList& list) override;
    void EndFrame() override;
    PixelBuffer ReadPixels() override;
    RenderStats Stats() const override { return _stats; }

    // Samples per pixel actually in use (0 without multisampling).
    int MsaaSamples() const;
    // The driver's name for itself (GL_RENDERER), and whether that is a CPU rasteriser.
    const std::string& DriverName() const { return _driverName; }
    bool IsSoftwareRasterizer() const;
    // How often the shoreline has been baked, for tests and statistics.
    std::uint64_t ShoreBakes() const;
    // Off for off-screen use: the frame is finished but not copied to the window.
    void SetPresentToWindow(bool present) { _present = present; }

private:
    struct Pending {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::size_t first;
        std::size_t count;
        const GLMeshCache::Entry* gpu = nullptr;
        float nearest = 0.f;     // depth of the nearest placement along the view
        std::size_t cracked = 0; // placements crumbling far enough to show cracks; packed after the others
    };
    // A program and the frame its per-frame uniforms were last set in.
    struct ProgramSlot {
        std::unique_ptr<GLProgram> program;
        unsigned uniformsFrame = ~0u;
    };
    static constexpr int kPatterns = 5; // as Pattern numbers them
    // How a lit variant shades: per pixel, per pixel with cracks, or per vertex (flat faces, no pattern).
    enum class LitMode { PerPixel, Cracks, PerVertex };

    void PackInstances();
    void UpdateShore();
    void DrawScene();
    void DrawWater();
    // On a software rasteriser: lets its threads start on what is recorded so far.
    void HandOver();
    void Draw(const Pending& batch);
    void DrawRange(const Pending& batch, std::size_t first, std::size_t count);
    // The lit variant with just the pattern and shading asked for, compiled on first use.
    ProgramSlot& LitSlot(Pattern pattern, LitMode mode);
    void Use(ProgramSlot& slot);
    void SetFrameUniforms(const GLProgram& program) const;
    void SetMaterialUniforms(const GLProgram& program, const Material& material) const;

    ProgramSlot _lit[kPatterns][3];
    ProgramSlot _water; // empty when the program brings no water of its own: water is then drawn flat
    ProgramSlot _flat;
    const char* _breaking = nullptr; // the crumbling look (see ShaderLibrary); without it no cracks are drawn

    std::unique_ptr<GLMeshCache> _meshes;
    std::unique_ptr<GLFrameTargets> _targets;
    std::unique_ptr<GLShoreField> _shore;
    std::unique_ptr<GLEffectsPass> _effects;
    std::unique_ptr<GLInterfacePass> _interface;
    unsigned _instanceBuffer = 0;
    std::string _driverName;

    Viewport _viewport;
    RenderView _view;
    std::vector<Pending> _pending;
    std::vector<InstanceData> _instances;
    std::vector<GLMeshCache::GpuInstance> _gpuInstances;
    std::vector<std::size_t> _order;
    std::vector<std::pair<float, std::size_t>> _depthScratch;
    std::vector<GLShoreField::Source> _shoreSources;
    RenderStats _stats;
    RenderStats _building;
    const GLProgram* _current = nullptr;
    bool _inFrame = false;
    bool _hasFrame = false;
    bool _present = true;
    bool _overlapRaster = false; // software rasteriser: simple batches first, handed over early
    unsigned _frameCount = 0;
};

} // namespace Engine
