#pragma once
// ---------------------------------------------------------------------------
// AtlasPreview: writes an interface texture as a PNG for a person to look at:
// the premultiplied pixels laid over a light checkerboard, the way they would
// look on screen, so soft edges and white icons are easy to judge.
// ---------------------------------------------------------------------------
#include <filesystem>

namespace Engine {
class UiTexture;
}

namespace AtlasPreview {

// Throws std::runtime_error (from the PNG writer) if the file cannot be written.
void Write(const std::filesystem::path& path, const Engine::UiTexture& texture);

} // namespace AtlasPreview
