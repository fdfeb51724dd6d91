#pragma once
// ---------------------------------------------------------------------------
// VirtualCamera: the game camera's rig. It moves its own object (the camera)
// smoothly towards a tracking point and turns it to aim at a target.
//
// Following is an exponential approach with the time constant
// `positionDamping`, aiming the same with `aimDamping`, both on scaled
// time, so the camera lags a touch behind a kart's pushes and stands still
// while the game is paused. The rig works in the tick list's frame pass
// (TickPhase::Camera), after the frame's physics, tweens and gameplay have
// moved the tracking point and before anything turns to face the camera.
//
// The rig never shows a sweep across the world: it jumps straight to the
// tracking point when it is switched on (and again at its first frame tick,
// in case the point moved in between, as it does when a match sets up the
// player's kart after switching cameras), and whenever the point moved
// farther than `warpDistance` within one frame (a kart placed on a new
// arena). Without `lookAt` the rig keeps the rotation it was given.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Scrumble::Game {

class VirtualCamera : public Engine::Behaviour<VirtualCamera> {
public:
    Engine::Transform* follow = nullptr; // the tracking point to move to
    Engine::Transform* lookAt = nullptr; // what to aim at; null keeps the current rotation
    float positionDamping = 0.18f;       // seconds: time constant of the approach to `follow`
    float aimDamping = 0.08f;            // seconds: time constant of the turn towards `lookAt`
    float warpDistance = 25.f;           // a tracking point moved farther in one frame is jumped to

    // Puts the camera at the tracking point, aimed at the target, at once.
    void Snap();

    void OnEnable() override;
    void OnDisable() override;
    // One frame of following and aiming.
    void DoLateUpdate();
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    glm::quat AimRotation() const;

    glm::vec3 _lastFollowPosition{0.f};
    bool _snapPending = true;
};

} // namespace Scrumble::Game
