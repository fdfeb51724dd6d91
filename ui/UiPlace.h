#pragma once
// ---------------------------------------------------------------------------
// UiPlace: world positions of interface objects.
//
// The game points at interface elements by world position (the hand guide
// taps where the power-up button is). On a screen canvas that is the screen
// position of the element's pivot, in pixels, with z 0. A layout rectangle
// is placed by its anchors and anchoredPosition only, so putting an element
// at a world position means finding the anchoredPosition that brings its
// pivot there; this is exact for any parent scale or rotation.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class UiPlace {
public:
    UiPlace() = delete;
    // The screen position of the pivot (z 0).
    static glm::vec3 WorldPosition(const Engine::RectTransform& rect);
    // Moves the rectangle so that its pivot lands on the position's x and y.
    static void SetWorldPosition(Engine::RectTransform& rect, const glm::vec3& position);
};

} // namespace Scrumble::Game::UI
