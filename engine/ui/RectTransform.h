#pragma once
// ---------------------------------------------------------------------------
// RectTransform: the layout rectangle of an interface object.
//
// Each interface object is a rectangle placed inside its parent's rectangle
// (the nearest ancestor with a RectTransform; a root canvas is the screen):
//   - anchorMin / anchorMax are fractions of the parent's rectangle. Equal
//     anchors pin the object to one point; different ones stretch it with
//     the parent.
//   - sizeDelta is the size beyond the anchors' span (the plain size when the
//     anchors meet), anchoredPosition moves the pivot away from the anchors'
//     point, and pivot (0..1 of the object's own size) is the point the
//     object is placed, scaled and rotated about.
//   - offsetMin / offsetMax are the same numbers seen as the distances of the
//     bottom-left and top-right corners from their anchors.
// All of these are canvas units: reference pixels of the canvas's scaler.
//
// The object's Transform adds its local scale and rotation about the pivot
// (a button's punch is a scale tween on the Transform); its local position is
// not used, the layout alone places the object. Nothing is cached: every
// query computes from the current values, so a rectangle is never stale
// after the screen, a parent or an anchor changes.
// ---------------------------------------------------------------------------
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

class RectTransform : public Behaviour<RectTransform> {
public:
    // Where an object ends up: its rectangle in its own frame (origin at the pivot, canvas
    // units) and the matrix from that frame to the canvas plane (screen pixels for screen canvases).
    struct Placement {
        glm::mat3 toCanvas{1.f};
        Rect rect;
    };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};

    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
    // Moves one corner and keeps the other where it is.
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent's rectangle exactly (anchors 0..1, no offsets).
    void StretchToParent();
    // The size the rectangle should have, whatever its anchors span right now.
    void SetSize(glm::vec2 size);

    // The rectangle in its own frame, relative to the pivot (canvas units).
    Rect GetLocalRect() const { return ComputePlacement().rect; }
    // The four corners in screen pixels (canvas plane for world canvases): bottom-left,
    // bottom-right, top-right, top-left, with scale and rotation applied.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the corners: the rectangle on the screen.
    Rect GetWorldRect() const;
    // A screen point in this rectangle's own frame; none when the object is squashed to nothing.
    std::optional<glm::vec2> ScreenToLocalPoint(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    Placement ComputePlacement() const;
    // The placement inside a parent's placement (what the interface uses while walking down).
    Placement ComputePlacement(const Placement& parent) const;
    // This object's rectangle as a root: a root canvas's screen, or the screen itself.
    Placement ComputeRootPlacement() const;

    // The nearest ancestor's rectangle; null for a root canvas or an object outside any rectangle.
    RectTransform* ParentRectTransform() const;
    // The root canvas this object draws on, if any.
    Canvas* GetCanvas() const;
    // Scale and rotation of the object's Transform as a 2D linear map.
    glm::mat2 LocalLinear() const;

    // Adds a RectTransform to the object unless it has one already.
    static RectTransform& Ensure(GameObject& object);
};

} // namespace Engine
