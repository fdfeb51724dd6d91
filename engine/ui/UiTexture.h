#pragma once
// ---------------------------------------------------------------------------
// UiTexture: an RGBA8 picture owned by the interface on the CPU — the sprite
// atlas and the glyph atlases of the fonts.
//
// The interface never talks to the GPU. It draws into these buffers and the
// renderer uploads them: every texture has an id that is unique in the
// process and a version that grows with every change, so the renderer
// re-uploads exactly when (id, version) differs from what it holds.
//
// Pixels are premultiplied by alpha (a half-transparent white is 128,128,128,
// 128), so filtering never bleeds dark fringes into soft edges. Row 0 of the
// buffer is v = 0 of the texture coordinates; upload the rows as they are.
//
// A texture may be painted on first use: its size is known at once, its
// pixels are made the first time anyone looks at them. A headless run never
// uploads anything, so it never pays for pictures nobody sees.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class UiTexture {
public:
    // A fully transparent texture.
    UiTexture(int width, int height);
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    std::uint32_t Id() const { return _id; }
    std::uint32_t Version() const { return _version; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // width * height * 4 bytes, row after row.
    const std::vector<std::uint8_t>& Pixels() const {
        if (_paintsOnFirstUse) Settle();
        return _pixels;
    }
    // Writers change pixels through these, then call MarkChanged once.
    std::uint8_t* PixelAt(int x, int y) {
        if (_paintsOnFirstUse) Settle();
        return &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    }
    const std::uint8_t* PixelAt(int x, int y) const {
        if (_paintsOnFirstUse) Settle();
        return &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    }
    // `paint` draws the pixels, into a transparent texture of this size, the first time they are
    // read or written (from any thread; it runs once). Call before the texture is shared, at most once.
    void PaintOnFirstUse(std::function<void(UiTexture&)> paint);
    void MarkChanged() { ++_version; }

    // New size; the pixels that still fit keep their place, new ones are transparent.
    void Resize(int width, int height);
    // Everything transparent again.
    void Clear();

private:
    void Settle() const;

    std::uint32_t _id;
    std::uint32_t _version = 1;
    int _width;
    int _height;
    mutable std::vector<std::uint8_t> _pixels;
    // Painting on first use: set up once before the texture is shared, then never changed but by Settle.
    bool _paintsOnFirstUse = false;
    mutable std::function<void(UiTexture&)> _paint;
    mutable std::once_flag _painted;
};

} // namespace Engine
