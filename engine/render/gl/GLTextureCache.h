#pragma once
// ---------------------------------------------------------------------------
// GLTextureCache: the GPU copies of the interface's textures (the sprite
// atlas, the glyph atlases).
//
// A texture is known by its process-wide id and uploaded again exactly when
// its version differs from the copy's, so a glyph atlas that gained letters
// is re-sent once and a steady interface sends nothing. The cache never
// holds on to the interface's objects: copies not drawn for kForgetAfterFrames
// frames are freed (the texture may be gone, or just not shown for a while
// and uploaded again when it is).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GLTarget.h"

namespace Engine {

class UiTexture;

class GLTextureCache {
public:
    static constexpr unsigned kForgetAfterFrames = 600;

    GLTextureCache() = default;
    ~GLTextureCache();
    GLTextureCache(const GLTextureCache&) = delete;
    GLTextureCache& operator=(const GLTextureCache&) = delete;

    // The up-to-date GPU copy, for drawing in the current frame.
    GLuint Get(const UiTexture& texture);
    // Ends a frame: forgets copies unused for too long.
    void EndFrame();
    // Uploads since the last TakeUploads.
    int TakeUploads();
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        GLuint texture = 0;
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
        unsigned lastUsed = 0;
    };
    void Upload(Entry& entry, const UiTexture& texture);

    std::unordered_map<std::uint32_t, Entry> _entries;
    unsigned _frame = 0;
    int _uploads = 0;
};

} // namespace Engine
