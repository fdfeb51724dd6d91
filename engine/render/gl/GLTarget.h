#pragma once
// ---------------------------------------------------------------------------
// GLTarget: the GL functions and constants the renderer calls, and the facts
// that differ between its two targets.
//
// The desktop draws through OpenGL 3.3 core, loaded by libepoxy; the browser
// build through WebGL 2, which is OpenGL ES 3.0 (emscripten's GLES3 header).
// The renderer's code is the same for both: this header picks the function
// declarations, and GLTarget (one source per target) answers what differs:
// the context to ask the window for, the first lines every shader gets, and
// the few calls one of them lacks.
// ---------------------------------------------------------------------------
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

class GLTarget {
public:
    // The context the window asks SDL for (SDL_GL_CONTEXT_PROFILE_* mask, version) and its name in messages.
    struct Context {
        int profileMask;
        int major;
        int minor;
        const char* name;
    };
    static Context WantedContext();
    // True when the current context can run the renderer (desktop: GL 3.3 or later).
    static bool ContextUsable();
    // What every shader starts with: the #version line, and on GLSL ES the default precisions.
    static const char* ShaderPreamble();
    // The depth a clear writes (glClearDepth on the desktop, glClearDepthf on ES).
    static void ClearDepth(float depth);
    // Turns multisampled rasterisation on for a multisampled target (ES has no switch: always on).
    static void EnableMultisample();
};

} // namespace Engine
