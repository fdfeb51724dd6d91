#include "engine/render/gl/GLTarget.h"

#include <SDL.h>

namespace Engine {

// WebGL 2 is offered only as an ES 3.0 context: a core profile request fails in the browser.
GLTarget::Context GLTarget::WantedContext() { return {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "WebGL 2 (OpenGL ES 3.0)"}; }

bool GLTarget::ContextUsable() { return SDL_GL_GetCurrentContext() != nullptr; }

// GLSL ES has no default precision for floats in fragment shaders nor for the sampler types the
// programs use; high precision everywhere keeps the pictures as on the desktop.
const char* GLTarget::ShaderPreamble() {
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DArray;\n";
}

void GLTarget::ClearDepth(float depth) { glClearDepthf(depth); }

// ES rasterises a multisampled target multisampled, and GL_MULTISAMPLE does not exist there.
void GLTarget::EnableMultisample() {}

} // namespace Engine
