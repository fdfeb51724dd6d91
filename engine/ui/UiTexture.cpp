/*
 * Keeps a texture's pixel buffer in step with its size and, when a painter is set, runs it before
 * the first access to the pixels.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine {

namespace {
std::atomic<std::uint32_t> g_nextTextureId{1};
}

UiTexture::UiTexture(int width, int height)
    : _id(g_nextTextureId++), _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0) {}

void UiTexture::PaintOnFirstUse(std::function<void(UiTexture&)> paint) {
    _paint = std::move(paint);
    _paintsOnFirstUse = true;
}

void UiTexture::Settle() const {
    std::call_once(_painted, [this] {
        // Painted aside and swapped in: the painter writes through PixelAt, which must not wait on itself.
        UiTexture canvas(_width, _height);
        // Moved out so that the painter and what it captured are freed after this one run.
        std::function<void(UiTexture&)> paint = std::move(_paint);
        _paint = nullptr;
        paint(canvas);
        _pixels.swap(canvas._pixels);
    });
}

void UiTexture::Resize(int width, int height) {
    // Without this, the copy below would take the still blank pixels, and the painter would later
    // replace the result.
    if (_paintsOnFirstUse) Settle();
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    const int rows = std::min(height, _height);
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(width, _width)) * 4;
    for (int y = 0; y < rows; ++y) {
        // Rows are copied one by one because their stride changes: from 4 to 6 pixels wide, row 1
        // moves from byte 16 to byte 24.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * width * 4], &_pixels[static_cast<std::size_t>(y) * _width * 4],
                    rowBytes);
    }
    _pixels.swap(pixels);
    _width = width;
    _height = height;
    MarkChanged();
}

void UiTexture::Clear() {
    if (_paintsOnFirstUse) Settle();
    std::fill(_pixels.begin(), _pixels.end(), std::uint8_t{0});
    MarkChanged();
}

} // namespace Engine
