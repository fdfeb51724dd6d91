/*
 * Owns the off-screen framebuffers a frame is drawn into and copies the result to the window. With
 * multisampling, the scene goes to a multisampled framebuffer and Finish resolves it into a
 * single-sample one; without it, the scene is drawn straight into the single-sample one and Finish
 * does nothing. A frame calls Ensure, BindScene, its drawing, Finish, and then Present or
 * BindResolvedForRead, which both use the resolved image.
 */
#include "engine/render/gl/GLFrameTargets.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
GLuint MakeRenderbuffer(int samples, GLenum format, int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    // The new renderbuffer is still bound on return; Create clears the binding at its end.
    return rb;
}
} // namespace

GLFrameTargets::GLFrameTargets(int wantedSamples) : _wantedSamples(std::max(wantedSamples, 0)) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A wish for 16 samples where the driver allows 8 becomes 8; 0 means no multisampling.
    _wantedSamples = std::min(_wantedSamples, static_cast<int>(maxSamples));
}

GLFrameTargets::~GLFrameTargets() { Destroy(); }

void GLFrameTargets::Destroy() {
    const GLuint fbos[] = {_sceneFbo, _resolvedFbo};
    const GLuint rbs[] = {_sceneColor, _sceneDepth, _resolvedColor, _resolvedDepth};
    // GL ignores zero names here, so this also works on a half-built or empty set. Zeroing the
    // names afterwards lets Ensure see from _resolvedFbo that nothing exists.
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbs);
    _sceneFbo = _sceneColor = _sceneDepth = _resolvedFbo = _resolvedColor = _resolvedDepth = 0;
}

void GLFrameTargets::Ensure(int width, int height) {
    // A framebuffer attachment cannot have zero width or height, so a window of 0x0 gets a 1x1
    // target.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // After a fall back to no multisampling the size still matches, so the wanted sample count is
    // not tried again until the size changes.
    if (_resolvedFbo && width == _width && height == _height) return;
    _width = width;
    _height = height;
    if (Create(_wantedSamples)) return;
    if (_wantedSamples > 0 && Create(0)) return; // multisampling refused at this size: go without
    throw std::runtime_error("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                             " render target");
}

bool GLFrameTargets::Create(int samples) {
    Destroy();
    // Records what is being built, which may be 0 when more was wanted; BindScene and Finish go by
    // this value.
    _samples = samples;
    bool ok = true;
    if (samples > 0) {
        glGenFramebuffers(1, &_sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        _sceneColor = MakeRenderbuffer(samples, GL_RGBA8, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
        _sceneDepth = MakeRenderbuffer(samples, GL_DEPTH_COMPONENT24, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glGenFramebuffers(1, &_resolvedFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFbo);
    _resolvedColor = MakeRenderbuffer(0, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColor);
    // Only the framebuffer the scene is drawn into needs depth, and Finish copies colour alone.
    if (samples == 0) {
        _resolvedDepth = MakeRenderbuffer(0, GL_DEPTH_COMPONENT24, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _resolvedDepth);
    }
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Destroy();
    return ok;
}

void GLFrameTargets::BindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 0 ? _sceneFbo : _resolvedFbo);
    glViewport(0, 0, _width, _height);
}

void GLFrameTargets::Finish() const {
    if (_samples == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedFbo);
    // A multisample resolve needs source and destination rectangles of equal size, which holds
    // because Create gives both framebuffers the same one.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GLFrameTargets::Present(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = windowWidth == _width && windowHeight == _height;
    // Equal sizes copy pixel for pixel; otherwise the image is stretched to the window with linear
    // filtering, without keeping its proportions.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLFrameTargets::BindResolvedForRead() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFbo); }

} // namespace Engine
