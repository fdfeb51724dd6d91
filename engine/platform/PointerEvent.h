#pragma once
// ---------------------------------------------------------------------------
// PointerEvent: one press, drag or release of a finger or of the mouse.
//
// Positions are screen pixels with the origin at the bottom-left and y up,
// the way the interface layer lays out its rectangles. A pointer keeps the
// position and time of its press for its whole life, so a listener can tell a
// tap from a drag without keeping state of its own.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

namespace Engine {

enum class PointerEventType { Down, Drag, Up };

struct PointerEventData {
    glm::vec2 position{0.f};      // where the pointer is now
    glm::vec2 pressPosition{0.f}; // where it went down
    glm::vec2 delta{0.f};         // movement since the previous event of this pointer
    int pointerId = 0;            // -1 for the mouse, 0, 1, ... for fingers in order of touching
    double pressTime = 0.0;       // real time of the press (seconds since the world started)
};

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    PointerEventData data;
    // Set by a listener that handled the event, so later listeners can leave it alone.
    bool used = false;
};

} // namespace Engine
