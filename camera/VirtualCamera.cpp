/*
 * Moves and turns the camera's object toward its targets once per camera tick. Enabling snaps it
 * into place and registers the tick; each tick then either snaps again or eases by a share of the
 * remaining way. The last target position, written by both paths, is what tells a jump from
 * ordinary movement.
 */
#include "camera/VirtualCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/render/InterpolatedMotion.h"

namespace Scrumble::Game {

namespace {
// The share of the remaining way covered in dt by an approach with time constant `damping`.
float ApproachFactor(float dt, float damping) {
    if (damping <= 0.f) return 1.f;
    // With dt equal to `damping` about 63% of the way is covered; dt = 0 gives 0. Two short steps
    // cover as much as one of their summed length, so the pace does not depend on frame rate.
    return 1.f - std::exp(-dt / damping);
}
} // namespace

glm::quat VirtualCamera::AimRotation() const {
    const glm::vec3 toTarget = lookAt->Position() - transform().Position();
    // Closer than 0.0001 units there is no usable direction, so the rotation stays. Callers check
    // `lookAt` first.
    if (glm::dot(toTarget, toTarget) < 1e-8f) return transform().Rotation();
    return Engine::LookRotation(toTarget);
}

void VirtualCamera::Snap() {
    if (!follow) return;
    _lastFollowPosition = follow->Position();
    transform().SetPosition(_lastFollowPosition);
    // Must follow SetPosition, since the aim is computed from the camera's new position.
    if (lookAt) transform().SetRotation(AimRotation());
}

void VirtualCamera::OnEnable() {
    Snap();
    _snapPending = true;
    GameTick::Register(TickPhase::Camera, this, &VirtualCamera::DoLateUpdate);
}

void VirtualCamera::OnDisable() { GameTick::Unregister(TickPhase::Camera, this, &VirtualCamera::DoLateUpdate); }

void VirtualCamera::DoLateUpdate() {
    if (!follow) return;
    // Where the target is drawn, blended between its steps, so the camera glides with it.
    const glm::vec3 target = Engine::InterpolatedMotion::DrawnPosition(*follow);
    const glm::vec3 moved = target - _lastFollowPosition;
    // Squared lengths avoid a root: 25 units compare as 625. The step is measured from the
    // previous target, so the camera's own lag cannot trigger a jump.
    if (_snapPending || glm::dot(moved, moved) > warpDistance * warpDistance) {
        _snapPending = false;
        Snap();
        return;
    }
    _lastFollowPosition = target;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& self = transform();
    self.SetPosition(glm::mix(self.Position(), target, ApproachFactor(dt, positionDamping)));
    if (lookAt) self.SetRotation(glm::slerp(self.Rotation(), AimRotation(), ApproachFactor(dt, aimDamping)));
}

void VirtualCamera::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(follow);
    map.Remap(lookAt);
}

} // namespace Scrumble::Game
