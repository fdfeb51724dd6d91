#include "engine/render/gl/GLFrameTargets.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

GLFrameTargets::GLFrameTargets(int wantedSamples) : _wantedSamples(std::max(wantedSamples, 0)) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _wantedSamples = std::min(_wantedSamples, static_cast<int>(maxSamples));
}

GLFrameTargets::~GLFrameTargets() { Destroy(); }

void GLFrameTargets::Destroy() {
    const GLuint fbos[] = {_sceneFbo, _resolvedFbo};
    const GLuint rbs[] = {_sceneColor, _sceneDepth, _resolvedColor};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    if (_depthTexture) glDeleteTextures(1, &_depthTexture);
    _sceneFbo = _sceneColor = _sceneDepth = _resolvedFbo = _resolvedColor = _depthTexture = 0;
}

void GLFrameTargets::Ensure(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (_sceneFbo && width == _width && height == _height) return;
    _width = width;
    _height = height;
    if (Create(_wantedSamples)) return;
    if (_wantedSamples > 0 && Create(0)) return; // multisampling refused at this size: go without
    throw std::runtime_error("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                             " render target");
}

bool GLFrameTargets::Create(int samples) {
    Destroy();
    _samples = samples;
    glGenFramebuffers(1, &_sceneFbo);
    glGenRenderbuffers(1, &_sceneColor);
    glGenRenderbuffers(1, &_sceneDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    const bool sceneOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenFramebuffers(1, &_resolvedFbo);
    glGenRenderbuffers(1, &_resolvedColor);
    glGenTextures(1, &_depthTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, _resolvedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColor);
    glBindTexture(GL_TEXTURE_2D, _depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _width, _height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
    const bool resolvedOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sceneOk || !resolvedOk) {
        Destroy();
        return false;
    }
    return true;
}

void GLFrameTargets::BindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glViewport(0, 0, _width, _height);
}

void GLFrameTargets::ResolveDepth() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedFbo);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    BindScene();
}

void GLFrameTargets::ResolveColor() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedFbo);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GLFrameTargets::Present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLFrameTargets::BindResolvedForRead() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFbo); }

} // namespace Engine
