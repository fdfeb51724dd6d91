/*
 * Answers for an object by walking from it up through its parents and combining the enabled groups
 * on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!group->interactable) return false;
        // This group's own flag was tested first, so only the groups above it are ignored.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

float CanvasGroup::AlphaInHierarchy(const GameObject& object) {
    float alpha = 1.f;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        // Clamped for each group, so 1.5 over 0.5 gives 0.5, not 0.75.
        alpha *= std::clamp(group->alpha, 0.f, 1.f);
        if (group->ignoreParentGroups) break;
    }
    return alpha;
}

} // namespace Engine
