#pragma once
// ---------------------------------------------------------------------------
// GLFrameTargets: the off-screen surfaces a frame is drawn into.
//
// The finished picture lives in a single-sampled target of our own, so
// screenshots read the same thing whatever the window's framebuffer is like,
// and the window gets a copy. With multisampling the scene is drawn into a
// multisampled target first and resolved into the picture; without it the
// scene is drawn straight into the picture, which saves a full-screen copy
// (that matters on software rasterisers, which draw without multisampling).
// ---------------------------------------------------------------------------
#include "engine/render/gl/GLTarget.h"

namespace Engine {

class GLFrameTargets {
public:
    explicit GLFrameTargets(int wantedSamples);
    ~GLFrameTargets();
    GLFrameTargets(const GLFrameTargets&) = delete;
    GLFrameTargets& operator=(const GLFrameTargets&) = delete;

    // Makes the targets this size (no work when they already are); throws if the driver cannot.
    void Ensure(int width, int height);
    // Binds the surface the scene is drawn into, with its viewport.
    void BindScene() const;
    // Turns what was drawn into the finished picture (a resolve with multisampling, nothing without).
    void Finish() const;
    // Copies the finished picture into the window's framebuffer of the given size, stretched (and
    // filtered) when the picture was drawn smaller.
    void Present(int windowWidth, int windowHeight) const;
    // Binds the finished picture for reading.
    void BindResolvedForRead() const;

    int Samples() const { return _samples; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    bool Create(int samples);
    void Destroy();

    int _wantedSamples;
    int _samples = 0;
    int _width = 0;
    int _height = 0;
    GLuint _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0; // multisampled only
    GLuint _resolvedFbo = 0, _resolvedColor = 0, _resolvedDepth = 0;
};

} // namespace Engine
