#pragma once
// ---------------------------------------------------------------------------
// Camera: an eye at its object's transform (far things drawn smaller), looking along the
// object's forward (+z) axis with its up (+y) axis up.
//
// Screen points are pixels with the origin at the bottom-left of the screen
// and y up, the same as pointer events, and a depth: the distance in front of
// the camera along its forward axis. The aspect ratio is always the one of
// Engine::Screen, so a resized window never stretches the picture.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/render/Ray.h"

namespace Engine {

class Camera final : public Behaviour<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged MainCamera, else the first enabled camera, else null.
    static Camera* Main();

    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 200.f;
    glm::vec4 backgroundColor{0.55f, 0.8f, 0.95f, 1.f};

    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Screen pixel and depth to world; the inverse of WorldToScreenPoint.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPointWithDepth) const;
    // World to screen pixel, with the depth in front of the camera as z (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The ray from the near plane through that screen pixel, for picking.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
