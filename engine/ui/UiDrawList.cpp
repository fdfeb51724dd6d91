/*
 * Collects a frame's triangles in flat arrays: layers point to ranges of commands, commands to
 * ranges of indices, and indices to vertices. The Add methods get a command from CommandFor, push
 * vertices with the current transform and alpha already applied, then append indices and grow the
 * command's count. BeginLayer resets both transform and alpha, so they must be set after it.
 */
#include "engine/ui/UiDrawList.h"

namespace Engine {

void UiDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _layers.clear();
    _transform = glm::mat3(1.f);
    _alpha = 1.f;
}

void UiDrawList::BeginLayer(const UiDrawLayer& layer) {
    _layers.push_back(layer);
    // The caller's command range is replaced; CommandFor counts it up from zero.
    _layers.back().firstCommand = static_cast<std::uint32_t>(_commands.size());
    _layers.back().commandCount = 0;
    _transform = glm::mat3(1.f);
    _alpha = 1.f;
}

UiDrawCommand& UiDrawList::CommandFor(const UiTexture* texture) {
    if (_layers.empty()) BeginLayer({});
    // The count check stops a new layer from extending the previous layer's last command, even
    // with the same texture.
    UiDrawLayer& layer = _layers.back();
    // Consecutive geometry with the same texture shares one command, so it costs one draw call.
    if (layer.commandCount > 0 && _commands.back().texture == texture) return _commands.back();
    UiDrawCommand command;
    command.texture = texture;
    command.firstIndex = static_cast<std::uint32_t>(_indices.size());
    _commands.push_back(command);
    ++layer.commandCount;
    return _commands.back();
}

std::uint32_t UiDrawList::PushVertex(glm::vec2 position, glm::vec2 uv, const glm::vec4& color) {
    const glm::vec3 p = _transform * glm::vec3(position, 1.f);
    _vertices.push_back({glm::vec2(p), uv, glm::vec4(glm::vec3(color), color.a * _alpha)});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void UiDrawList::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                         const UiTexture* texture) {
    // The reference stays valid because nothing below adds to _commands.
    UiDrawCommand& command = CommandFor(texture);
    const std::uint32_t base = PushVertex(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) PushVertex(corners[i], uvs[i], color);
    // Two triangles sharing a diagonal: base 8 gives 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    command.indexCount += 6;
}

void UiDrawList::AddRect(const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                         const UiTexture* texture) {
    const glm::vec2 corners[4] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddQuad(corners, uvs, color, texture);
}

void UiDrawList::AddFan(std::span<const glm::vec2> positions, std::span<const glm::vec2> uvs, const glm::vec4& color,
                        const UiTexture* texture) {
    // Checked before CommandFor, so rejected input leaves no empty command behind.
    if (positions.size() < 3 || uvs.size() != positions.size()) return;
    UiDrawCommand& command = CommandFor(texture);
    const std::uint32_t base = PushVertex(positions[0], uvs[0], color);
    for (std::size_t i = 1; i < positions.size(); ++i) PushVertex(positions[i], uvs[i], color);
    // Five points give three triangles, 0 1 2, 0 2 3 and 0 3 4, so nine indices.
    for (std::uint32_t i = 1; i + 1 < positions.size(); ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
    command.indexCount += static_cast<std::uint32_t>(positions.size() - 2) * 3;
}

} // namespace Engine
