#pragma once
// ---------------------------------------------------------------------------
// InterpolatedMotion: draws an object that moves in fixed steps (a body the
// physics moves, or one that play rules move step by step) between its last
// two step poses, so it glides on a display whose frames do not fall on the
// steps (60 or 144 Hz against 50 steps a second) instead of standing still
// on some frames and jumping on others.
//
// The render system notes the object's world pose after every fixed step,
// drawing or not (two poses copied a step), so the blended point that the
// camera follows is the same in a window and headless. At draw time
// the object and everything under it are drawn at the pose blended by the
// frame's share of the step (Clock::StepShare), the standard fixed-step
// blend: the picture is at most one step behind the simulation, and the
// simulation itself never sees the blended pose. A move longer than
// teleportDistance in one step (a respawn, a pooled object placed anew) is
// drawn at once, not slid across the arena.
// ---------------------------------------------------------------------------
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"

namespace Engine {

class Transform;

class InterpolatedMotion final : public Behaviour<InterpolatedMotion> {
public:
    float teleportDistance = 3.f;

    // Notes the pose the step just left (called by the render system after each fixed step).
    void NoteStep(std::uint64_t step);
    // The world matrix that moves the object's present pose to its drawn one.
    glm::mat4 Correction(float share) const;
    // The drawn position: blended when the object carries an InterpolatedMotion, else its own.
    static glm::vec3 DrawnPosition(const Transform& transform);

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _previousPosition{0.f}, _position{0.f};
    glm::quat _previousRotation{1.f, 0.f, 0.f, 0.f}, _rotation{1.f, 0.f, 0.f, 0.f};
    std::uint64_t _step = 0;
    bool _noted = false;
};

} // namespace Engine
