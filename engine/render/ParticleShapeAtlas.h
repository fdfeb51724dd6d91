#pragma once
// ---------------------------------------------------------------------------
// ParticleShapeAtlas: the particles' shapes drawn once into texels, so the
// particle shader reads a shape instead of working it out at every pixel (a
// software rasteriser runs every shape's code at every pixel of a shader that
// branches over them, and particles overlap a lot).
//
// One square layer per ParticleShape, in its order. A texel holds, for the
// point of the quad it stands for (corners -1..1 map to the centres of the
// edge texels, so the look-ups are centred on the shape whatever its size):
//   r: coverage (the particle's alpha before its colour's own);
//   g: the shape's own shading of the colour, stored as (factor - kShadeFloor) / kShadeRange;
//   b: how far the colour turns to the shape's hot or highlight colour.
// Shading that does not turn with the shape (a puff is lit from above
// whichever way its lumps sit) stays in the shader. The puff's layer holds
// it unturned; the shader turns the look-up by the particle's own angle.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace Engine {

class ParticleShapeAtlas {
public:
    static constexpr int kShapes = 6;       // as ParticleShape numbers them
    static constexpr int kSize = 128;       // texels along a layer's side
    static constexpr float kShadeFloor = 0.75f;
    static constexpr float kShadeRange = 0.5f;

    // Coverage, shading factor and hot amount of a shape at a point of its quad (-1..1 each way).
    static glm::vec3 Sample(ParticleShape shape, glm::vec2 uv);
    // All layers, RGBA8, layer after layer, rows from v = -1 up; alpha is unused (255).
    static std::vector<std::uint8_t> Texels();
    // The quad point a texel index along one side stands for.
    static float TexelPoint(int index) { return -1.f + 2.f * static_cast<float>(index) / (kSize - 1); }
};

} // namespace Engine
