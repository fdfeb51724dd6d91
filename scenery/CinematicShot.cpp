/*
 * Turns the seconds since enabling into a swaying camera pose. OnEnable rewinds the clock and
 * poses at once, then the camera tick moves it on until OnDisable.
 */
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
    const Framing& f = framing;
    // A period of 0 or less means no sway and avoids the division. With 18 seconds, the sway peaks
    // at 4.5.
    const float sway = f.swingPeriod > 0.f ? std::sin(seconds * 6.2831853f / f.swingPeriod) : 0.f;
    const glm::quat view = transform().Rotation() * Engine::EulerToQuat({f.pitch, f.yaw + f.yawSwing * sway, 0.f});
    const glm::vec3 target = transform().TransformPoint(f.focus);
    Engine::Transform& eye = camera->transform();
    // Backing off along the view's own forward axis keeps the focus centred at any angle.
    eye.SetPositionAndRotation(target - view * glm::vec3(0.f, 0.f, f.distance), view);
    camera->fieldOfView = f.fieldOfView;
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
