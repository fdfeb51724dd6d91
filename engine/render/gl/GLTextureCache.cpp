/*
 * Maps each interface texture's id to a GL texture, made or refreshed inside Get and released by
 * EndFrame. The two share the frame counter: Get stamps an entry with it, and EndFrame, called
 * once after a frame's drawing, advances it and sweeps out old stamps.
 */
#include "engine/render/gl/GLTextureCache.h"

#include "engine/render/gl/GLSampling.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

GLTextureCache::~GLTextureCache() {
    for (auto& [id, entry] : _entries) glDeleteTextures(1, &entry.texture);
}

GLuint GLTextureCache::Get(const UiTexture& texture) {
    Entry& entry = _entries[texture.Id()];
    // The test for a missing name comes first because a new entry's version of 0 could equal the
    // texture's own.
    if (!entry.texture || entry.version != texture.Version()) Upload(entry, texture);
    entry.lastUsed = _frame;
    return entry.texture;
}

void GLTextureCache::Upload(Entry& entry, const UiTexture& texture) {
    const bool fresh = entry.texture == 0;
    if (fresh) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        SetClampedSampling(GL_TEXTURE_2D, GL_LINEAR);
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.texture);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const void* pixels = texture.Pixels().data();
    // Storage is allocated only for a new or resized texture; otherwise the pixels are replaced in
    // place.
    if (fresh || entry.width != texture.Width() || entry.height != texture.Height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.version = texture.Version();
    ++_uploads;
}

void GLTextureCache::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in frame 10 survives frame 610 and goes at 611. The unsigned
        // difference stays right when the counter wraps.
        if (_frame - it->second.lastUsed > kForgetAfterFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

int GLTextureCache::TakeUploads() {
    const int n = _uploads;
    _uploads = 0;
    return n;
}

} // namespace Engine
