/*
 * Works out a canvas's scale and world matrix, and keeps it listed in its world's UiSystem only
 * between enable and disable.
 */
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.f;
}

Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent, so a canvas does not find itself; a disabled canvas above still
    // counts.
    for (Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

glm::mat4 Canvas::CanvasToWorld() const {
    // Zero or a negative value falls back to 1, which avoids a division by zero.
    const float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    return transform().LocalToWorldMatrix() * glm::scale(glm::mat4(1.f), glm::vec3(1.f / ppu));
}

void Canvas::Awake() { RectTransform::Ensure(*gameObject()); }

void Canvas::OnEnable() { UiSystem::Of(gameObject()->GetWorld()).AddCanvas(this); }

void Canvas::OnDisable() { UiSystem::Of(gameObject()->GetWorld()).RemoveCanvas(this); }

} // namespace Engine
