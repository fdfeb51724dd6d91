#pragma once
// ---------------------------------------------------------------------------
// UiDrawList: everything the interface shows in one frame, as coloured,
// textured triangles for the renderer.
//
// The list is made of layers, one per root canvas, in the order they must be
// drawn (lowest sort order first, later layers over earlier ones). Inside a
// layer the commands are drawn in order too; each command is a run of
// indexed triangles with one texture. Nothing in the list needs depth:
// painter's order is the whole story.
//
// Vertex positions are pixels in the layer's plane, y up:
//   - Screen layers: screen pixels, origin at the bottom-left of the screen
//     (draw with an orthographic projection of 0..width, 0..height).
//   - World layers: canvas units in the canvas's plane; canvasToWorld takes
//     (x, y, 0, 1) to world space (it already holds 1 / pixelsPerUnit), and
//     faceCamera asks the renderer to turn the plane towards the camera about
//     the canvas's origin.
// Colours are straight (not premultiplied) RGBA, textures are premultiplied
// (see UiTexture): the fragment is texel * vec4(colour.rgb * colour.a,
// colour.a), blended with ONE, ONE_MINUS_SRC_ALPHA. A command with no texture
// is a solid colour (sample white). Filter linearly, clamp to edge.
//
// The builder side (SetTransform, SetAlpha, Add*) is used by the widgets while
// the interface gathers a frame; the list keeps its storage between frames so
// the steady state allocates nothing.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;
class UiTexture;

struct UiVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};
};

struct UiDrawCommand {
    const UiTexture* texture = nullptr; // null: untextured
    std::uint32_t firstIndex = 0;       // into Indices()
    std::uint32_t indexCount = 0;       // a multiple of 3
};

enum class UiLayerSpace { Screen, World };

struct UiDrawLayer {
    UiLayerSpace space = UiLayerSpace::Screen;
    glm::mat4 canvasToWorld{1.f}; // World layers only
    bool faceCamera = false;      // World layers only
    int sortOrder = 0;
    const Canvas* canvas = nullptr;
    std::uint32_t firstCommand = 0; // into Commands()
    std::uint32_t commandCount = 0;
};

class UiDrawList {
public:
    // Reading side, for the renderer.
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<UiDrawCommand>& Commands() const { return _commands; }
    const std::vector<UiDrawLayer>& Layers() const { return _layers; }
    bool Empty() const { return _indices.empty(); }

    // Building side.
    void Clear();
    // Starts a layer; later geometry belongs to it (its command range is filled in as it grows).
    void BeginLayer(const UiDrawLayer& layer);
    // Local-to-layer transform (2D affine) applied to positions given to Add*.
    void SetTransform(const glm::mat3& localToLayer) { _transform = localToLayer; }
    const glm::mat3& Transform() const { return _transform; }
    // Multiplies the alpha of every colour given to Add* (the canvas groups above).
    void SetAlpha(float alpha) { _alpha = alpha; }
    float Alpha() const { return _alpha; }

    // A quad with corners in the order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                 const UiTexture* texture);
    // An axis-aligned quad in local space, uvMin at its bottom-left corner.
    void AddRect(const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color, const UiTexture* texture);
    // A polygon drawn as a fan around its first point: convex polygons, and sectors whose first
    // point is their centre. Positions and uvs in step.
    void AddFan(std::span<const glm::vec2> positions, std::span<const glm::vec2> uvs, const glm::vec4& color,
                          const UiTexture* texture);

private:
    UiDrawCommand& CommandFor(const UiTexture* texture);
    std::uint32_t PushVertex(glm::vec2 position, glm::vec2 uv, const glm::vec4& color);

    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UiDrawCommand> _commands;
    std::vector<UiDrawLayer> _layers;
    glm::mat3 _transform{1.f};
    float _alpha = 1.f;
};

} // namespace Engine
