/*
 * Answers the renderer's target questions for desktop GL 3.3 core, keeping no state.
 */
#include "engine/render/gl/GLTarget.h"

#include <SDL.h>

namespace Engine {

GLTarget::Context GLTarget::WantedContext() { return {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"}; }

// epoxy encodes 3.3 as 33; its query needs a current context, so that test comes first.
bool GLTarget::ContextUsable() { return SDL_GL_GetCurrentContext() && epoxy_gl_version() >= 33; }

const char* GLTarget::ShaderPreamble() { return "#version 330 core\n"; }

void GLTarget::ClearDepth(float depth) { glClearDepth(depth); }

void GLTarget::EnableMultisample() { glEnable(GL_MULTISAMPLE); }

} // namespace Engine
