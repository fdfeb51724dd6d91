#pragma once
// ---------------------------------------------------------------------------
// Graphic: the base of everything an interface object shows (images, texts).
//
// A graphic draws into its object's rectangle and, when raycastTarget is
// set, is what the pointer hits: the topmost graphic under a finger decides
// which object the event is for. Its colour multiplies the picture (tint and
// alpha); the canvas groups above multiply the alpha again. A graphic adds a
// RectTransform to its object when it first wakes, so a label or an image is
// always laid out.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectTransform;
class UiDrawList;

class Graphic : public Component {
public:
    glm::vec4 color{1.f};
    bool raycastTarget = true;

    // Adds the graphic's triangles in its own frame; the list's transform and alpha are already
    // set for this object. rect is the object's rectangle (origin at the pivot, canvas units);
    // pixelScale is screen pixels per canvas unit, for things that rasterise (text).
    virtual void Populate(UiDrawList& list, const Rect& rect, float pixelScale) = 0;
    // Whether a point in the object's own frame hits the graphic; the whole rectangle by default.
    virtual bool HitTest(glm::vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

    RectTransform* GetRectTransform() const;
    void Awake() override;
};

} // namespace Engine
