#pragma once
// ---------------------------------------------------------------------------
// Material: how a surface looks — which shader draws it and that shader's
// settings. Materials are shared: every renderer pointing at one material is
// drawn in the same batch, and what differs per object goes into the
// renderer's property block instead.
//
// Skins must stay tellable apart without colour, so a material carries a
// pattern drawn in its secondary colour, computed from object-space
// positions (it moves with the object and needs no texture):
//   Stripes  bands along the object's forward axis, patternScale wide
//   Dots     round dots on a patternScale grid
//   Checker  a 3D checkerboard of patternScale cubes
//   Trim     the rounded edges of the shape (where the surface is neither
//            flat-on nor side-on) in the secondary colour
// ---------------------------------------------------------------------------
#include <string>

#include <glm/glm.hpp>

namespace Engine {

enum class ShaderKind {
    Lit,        // toon bands, rim light, vertex colour times base colour, pattern, fog
    Water,      // moving turquoise surface with foam where it meets the scene
    Unlit,      // base colour times vertex colour, no light
    Transparent // like Unlit, alpha-blended over the scene without writing depth
};

enum class Pattern { None, Stripes, Dots, Checker, Trim };

class Material {
public:
    Material() = default;
    explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit, glm::vec4 baseColor = glm::vec4(1.f))
        : name(std::move(name)), baseColor(baseColor), shader(shader) {}

    std::string name;
    glm::vec4 baseColor{1.f};
    // Pattern colour for Lit; the deep-water colour for Water.
    glm::vec4 secondaryColor{1.f};
    Pattern pattern = Pattern::None;
    float patternScale = 0.3f; // object-space size of one stripe, dot cell or checker cube
    ShaderKind shader = ShaderKind::Lit;
    float rimStrength = 0.35f; // 0 turns the rim light off
};

} // namespace Engine
