/*
 * Converts between world space and screen pixels for an eye placed by its object's transform.
 * Enabling and disabling add the camera to and remove it from the world's RenderSystem, which is
 * also where Main looks it up. The conversions read the transform, the lens fields and Screen
 * afresh on each call, so nothing has to be refreshed after a change.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    RenderSystem* system = World::Current().FindSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

void Camera::OnEnable() { gameObject()->GetWorld().System<RenderSystem>().AddCamera(this); }

void Camera::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveCamera(this);
}

float Camera::Aspect() const {
    const int h = Screen::Height();
    // A screen without height gives a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(h) : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
    // A rigid eye: the object's scale never distorts the view.
    const Transform& t = transform();
    // Rotation applies first, then translation, which places the eye in the world; the inverse
    // brings the world into the eye's space.
    const glm::mat4 eye = glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(eye);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed: view space has +x right, +y up and +z forward, as the world does.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPointWithDepth) const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const glm::vec2 ndc(screenPointWithDepth.x / w * 2.f - 1.f, screenPointWithDepth.y / h * 2.f - 1.f);
    const float depth = screenPointWithDepth.z;
    // Half the visible height at depth 1. At 60 degrees this is about 0.577, so a pixel at the top
    // edge with depth 10 lies about 5.77 above the view axis.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 viewPoint(ndc.x * halfHeight * Aspect() * depth, ndc.y * halfHeight * depth, depth);
    const Transform& t = transform();
    return t.Position() + t.Rotation() * viewPoint;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec4 viewPoint = ViewMatrix() * glm::vec4(worldPoint, 1.f);
    const glm::vec4 clip = ProjectionMatrix() * viewPoint;
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // The z returned is the distance along the view axis, not a depth-buffer value, so the result
    // can go straight back into ScreenToWorldPoint.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), viewPoint.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    // The two clip distances must differ, or the direction would have no length to normalize.
    const glm::vec3 nearPoint = ScreenToWorldPoint(glm::vec3(screenPoint, nearClipPlane));
    const glm::vec3 farPoint = ScreenToWorldPoint(glm::vec3(screenPoint, farClipPlane));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

} // namespace Engine
