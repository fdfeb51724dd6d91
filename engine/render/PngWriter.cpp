/*
 * Checks the image size and the buffer length, copies the rows in reverse order into a temporary
 * buffer and has stb_image_write encode that to disk.
 */
#include "engine/render/PngWriter.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

// Private copy of the writer, so another part of the engine embedding stb_image_write cannot clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

void PngWriter::Write(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
    const std::string name = path.string();
    if (width <= 0 || height <= 0) throw std::runtime_error("Cannot write " + name + ": the image is empty");
    // Widened before multiplying, so the byte counts are not worked out in int.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The copy below reads exactly this many bytes; a longer buffer is accepted and its tail
    // ignored.
    if (rgba.size() < row * static_cast<std::size_t>(height)) {
        throw std::runtime_error("Cannot write " + name + ": fewer pixels than " + std::to_string(width) + "x" +
                                 std::to_string(height));
    }
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    // With a height of 3, output rows 0, 1, 2 come from input rows 2, 1, 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row,
                    rgba.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    // stb reports failure by returning 0, not by throwing.
    if (stbi_write_png(name.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
        throw std::runtime_error("Cannot write " + name);
    }
}

} // namespace Engine
