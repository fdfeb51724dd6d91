#pragma once
// ---------------------------------------------------------------------------
// FollowAtHeight: keeps its object over (or under) a target at a fixed world
// height — a ripple that rides the water under a sinking kart, a marker
// that glides along the ground under something that jumps.
//
// It works in the tick list's frame pass, which runs in every scene and match
// state; late, because by then the frame's physics, gameplay and tweens have
// moved the target, and the object matches the target's x and z in the same
// frame. Without a target it stays where it is.
// ---------------------------------------------------------------------------
#include "engine/Component.h"

namespace Scrumble::Game {

class FollowAtHeight : public Engine::Behaviour<FollowAtHeight> {
public:
    Engine::Transform* target = nullptr; // followed in x and z
    float height = 0.f;                  // world height kept

    void OnEnable() override;
    void OnDisable() override;
    // One frame of following.
    void DoLateUpdate();
    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game
