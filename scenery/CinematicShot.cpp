#include "scenery/CinematicShot.h"

#include <cmath>

#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace Scrumble::Game {

void CinematicShot::Apply(float seconds) {
    if (!camera) return;
    const float sway = swingPeriod > 0.f ? std::sin(seconds * 6.2831853f / swingPeriod) : 0.f;
    const glm::quat view = transform().Rotation() * Engine::EulerToQuat({pitch, yaw + yawSwing * sway, 0.f});
    const glm::vec3 target = transform().TransformPoint(focus);
    Engine::Transform& eye = camera->transform();
    eye.SetPositionAndRotation(target - view * glm::vec3(0.f, 0.f, distance), view);
    camera->fieldOfView = fieldOfView;
}

void CinematicShot::OnEnable() {
    _time = 0.f;
    Apply(_time);
    GameTick::Register(TickPhase::Camera, this, &CinematicShot::DoLateUpdate);
}

void CinematicShot::OnDisable() { GameTick::Unregister(TickPhase::Camera, this, &CinematicShot::DoLateUpdate); }

void CinematicShot::DoLateUpdate() {
    _time += Engine::Time::DeltaTime();
    Apply(_time);
}

void CinematicShot::RemapReferences(const Engine::CloneMap& map) { map.Remap(camera); }

} // namespace Scrumble::Game
