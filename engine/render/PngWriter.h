#pragma once
// ---------------------------------------------------------------------------
// PngWriter: screenshots to disk. Takes RGBA8 pixels with the bottom row
// first, as Renderer::ReadPixels gives them, and writes a PNG the right way
// up. Failing to write (a missing folder, a full disk, a short buffer)
// throws std::runtime_error naming the file: a screenshot run that saved
// nothing must not look like a success.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <filesystem>
#include <span>

namespace Engine {

class PngWriter {
public:
    static void Write(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba);
};

// Shorthand for PngWriter::Write.
inline void WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
    PngWriter::Write(path, width, height, rgba);
}

} // namespace Engine
