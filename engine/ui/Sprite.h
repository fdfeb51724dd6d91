#pragma once
// ---------------------------------------------------------------------------
// Sprite: a named picture inside an atlas texture.
//
// Images hold a pointer to a sprite and never own it: sprites live as long as
// their atlas, which the interface keeps for the whole run. The texture
// coordinates already account for the texture storing its top row first, so
// uvMin is the picture's bottom-left corner and uvMax its top-right, matching
// the y-up rectangles they are drawn into.
// ---------------------------------------------------------------------------
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace Engine {

class UiTexture;

struct Sprite {
    std::string name;
    const UiTexture* texture = nullptr;
    Rect pixelRect;          // where the picture sits in the texture, in pixels from row 0
    glm::vec2 uvMin{0.f};    // bottom-left corner
    glm::vec2 uvMax{1.f};    // top-right corner
    glm::vec4 border{0.f};   // left, bottom, right, top, in pixels: the corners a sliced image keeps unscaled

    glm::vec2 Size() const { return pixelRect.Size(); }
};

} // namespace Engine
