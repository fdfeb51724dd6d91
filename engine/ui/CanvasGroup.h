#pragma once
// ---------------------------------------------------------------------------
// CanvasGroup: settings that hold for a whole subtree of the interface.
//
// alpha multiplies the opacity of everything below, groups inside groups
// multiplying again, which is what panel fades animate. blocksRaycasts false
// makes the subtree invisible to the pointer: touches go through to whatever
// lies below. interactable false leaves touches landing on the subtree (they
// still stop there) but tells widgets such as sliders not to react.
// ignoreParentGroups starts the chain afresh at this group. A disabled group
// has no effect at all.
// ---------------------------------------------------------------------------
#include "engine/Component.h"

namespace Engine {

class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups at and above the object let its widgets react.
    static bool AllowsInteraction(const GameObject& object);
    // The alpha the groups at and above the object multiply to.
    static float AlphaInHierarchy(const GameObject& object);
};

} // namespace Engine
