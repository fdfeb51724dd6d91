/*
 * Between OnEnable and OnDisable, each scenery tick copies the target's world x and z onto this
 * object and sets its world y to the height, overriding movement inherited from a parent.
 */
#include "scenery/FollowAtHeight.h"

#include "core/GameTick.h"
#include "engine/GameObject.h"

namespace Scrumble::Game {

void FollowAtHeight::OnEnable() { GameTick::Register(TickPhase::Scenery, this, &FollowAtHeight::DoLateUpdate); }

void FollowAtHeight::OnDisable() { GameTick::Unregister(TickPhase::Scenery, this, &FollowAtHeight::DoLateUpdate); }

void FollowAtHeight::DoLateUpdate() {
    if (!target) return;
    const glm::vec3 p = target->Position();
    transform().SetPosition({p.x, height, p.z});
}

void FollowAtHeight::RemapReferences(const Engine::CloneMap& map) { map.Remap(target); }

} // namespace Scrumble::Game
