#pragma once
// ---------------------------------------------------------------------------
// GLFrameTargets: the off-screen surfaces a frame is drawn into.
//
// The scene is drawn into a multisampled target (smooth edges), then resolved
// into a single-sampled one that holds the finished picture; screenshots
// read from there, whatever the window's own framebuffer is like, and the
// window gets a copy. Midway through a frame the scene's depth is resolved
// into a texture too, which the water reads to find where it meets tiles.
// When the driver offers no multisampling the same path runs with one sample.
// ---------------------------------------------------------------------------
#include <epoxy/gl.h>

namespace Engine {

class GLFrameTargets {
public:
    explicit GLFrameTargets(int wantedSamples);
    ~GLFrameTargets();
    GLFrameTargets(const GLFrameTargets&) = delete;
    GLFrameTargets& operator=(const GLFrameTargets&) = delete;

    // Makes the targets this size (no work when they already are); throws if the driver cannot.
    void Ensure(int width, int height);
    void BindScene() const;
    // Copies the scene's depth so far into DepthTexture.
    void ResolveDepth() const;
    // Copies the scene's colour into the finished picture.
    void ResolveColor() const;
    // Copies the finished picture into the window's framebuffer.
    void Present() const;
    // Binds the finished picture for reading.
    void BindResolvedForRead() const;

    GLuint DepthTexture() const { return _depthTexture; }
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
    GLuint _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;
    GLuint _resolvedFbo = 0, _resolvedColor = 0, _depthTexture = 0;
};

} // namespace Engine
