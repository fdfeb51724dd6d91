#pragma once
// ---------------------------------------------------------------------------
// PointerEventData: the record of one touch that the hub's pointer events
// carry. Subscribers read where the pointer is now and where the press
// began, both in screen pixels, so a drag or a tap can be judged without
// asking the input layer again. The engine's input layer fills it.
// ---------------------------------------------------------------------------
#include <glm/vec2.hpp>

namespace Scrumble::Game {

struct PointerEventData {
    glm::vec2 position{0.f, 0.f};      // current screen position, pixels
    glm::vec2 pressPosition{0.f, 0.f}; // screen position where the press began, pixels
    int pointerId = 0;                 // which finger (or mouse button) this is
};

} // namespace Scrumble::Game
