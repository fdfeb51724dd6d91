#pragma once
// ---------------------------------------------------------------------------
// NullRenderer: the renderer of headless runs and tests. It draws nothing and
// keeps nothing; DrawsAnything is false so the render system does not even
// gather the frame, which keeps a headless frame as cheap as one without
// rendering.
// ---------------------------------------------------------------------------
#include "engine/render/Renderer.h"

namespace Engine {

class NullRenderer final : public Renderer {
public:
    bool DrawsAnything() const override { return false; }
    void BeginFrame(const Viewport&, const RenderView&) override {}
    void Submit(const DrawBatch&) override {}
    void EndFrame() override {}
    PixelBuffer ReadPixels() override { return {}; }
    RenderStats Stats() const override { return {}; }
};

} // namespace Engine
