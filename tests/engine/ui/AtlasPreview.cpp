/*
 * Flattens a texture onto an opaque checkerboard in one RGBA buffer, flipping the rows on the way,
 * then hands the buffer to the PNG writer.
 */
#include "AtlasPreview.h"

#include <cstdint>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/ui/UiTexture.h"

namespace AtlasPreview {

void Write(const std::filesystem::path& path, const Engine::UiTexture& texture) {
    const int w = texture.Width();
    const int h = texture.Height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The texture stores its top row first, the PNG writer takes the bottom row first.
        std::uint8_t* row = &rgba[static_cast<std::size_t>(h - 1 - y) * w * 4];
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = texture.PixelAt(x, y);
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            const int background[3] = {dark ? 196 : 222, dark ? 206 : 230, dark ? 222 : 240};
            std::uint8_t* out = row + static_cast<std::size_t>(x) * 4;
            // The colour is already multiplied by alpha, so only the background is scaled. White
            // at alpha 128 over 222 gives 128 + 222 * 127 / 255 = 238.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(p[c] + background[c] * (255 - p[3]) / 255);
            out[3] = 255;
        }
    }
    Engine::WritePng(path, w, h, rgba);
}

} // namespace AtlasPreview
