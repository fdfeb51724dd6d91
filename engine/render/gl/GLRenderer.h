#pragma once
// ---------------------------------------------------------------------------
// GLRenderer: the OpenGL 3.3 core renderer.
//
// Every submitted batch is one instanced draw call: the frame's instance data
// goes to the GPU in one upload at the end of the frame, and each batch's
// vertex array is pointed at its slice. The frame is drawn off-screen with
// multisampling when the driver has it — opaque batches, then water (which
// reads the depth of what stands in it to draw its foam), then transparent
// batches blended without writing depth — resolved into the finished
// picture, and copied to the window's framebuffer unless that is switched
// off. ReadPixels reads the finished picture.
//
// Needs a current GL 3.3 context from construction to destruction (the
// Window provides one); without one construction throws std::runtime_error.
// ---------------------------------------------------------------------------
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class GLFrameTargets;
class GLMeshCache;
class GLProgram;

class GLRenderer final : public Renderer {
public:
    explicit GLRenderer(int msaaSamples = 4);
    ~GLRenderer() override;

    void BeginFrame(const Viewport& viewport, const RenderView& view) override;
    void Submit(const DrawBatch& batch) override;
    void EndFrame() override;
    PixelBuffer ReadPixels() override;
    RenderStats Stats() const override { return _stats; }

    // Samples per pixel actually in use (0 without multisampling).
    int MsaaSamples() const;
    // Off for off-screen use: the frame is finished but not copied to the window.
    void SetPresentToWindow(bool present) { _present = present; }

private:
    struct Pending {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::size_t first;
        std::size_t count;
    };
    void DrawPass(int pass);
    void Draw(const Pending& batch);
    void SetFrameUniforms(const GLProgram& program) const;
    void SetMaterialUniforms(const GLProgram& program, const Material& material) const;

    std::unique_ptr<GLProgram> _lit;
    std::unique_ptr<GLProgram> _water;
    std::unique_ptr<GLProgram> _flat;
    std::unique_ptr<GLMeshCache> _meshes;
    std::unique_ptr<GLFrameTargets> _targets;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;

    Viewport _viewport;
    RenderView _view;
    std::vector<Pending> _pending;
    std::vector<InstanceData> _instances;
    RenderStats _stats;
    RenderStats _building;
    const GLProgram* _current = nullptr;
    bool _inFrame = false;
    bool _hasFrame = false;
    bool _present = true;
    unsigned _frameCount = 0;
};

} // namespace Engine
