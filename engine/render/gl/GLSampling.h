#pragma once
// ---------------------------------------------------------------------------
// GLSampling: the sampling set-up the renderer's own textures share (atlas
// pages, the shoreline field, the particle shapes): one filter for both
// minifying and magnifying, and edges clamped so no look-up wraps round.
// ---------------------------------------------------------------------------
#include "engine/render/gl/GLTarget.h"

namespace Engine {

// Applies to the texture bound to `target`.
inline void SetClampedSampling(GLenum target, GLint filter) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace Engine
