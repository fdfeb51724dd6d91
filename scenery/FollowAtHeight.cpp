#include "scenery/FollowAtHeight.h"

#include "engine/GameObject.h"

namespace Scrumble::Game {

void FollowAtHeight::LateUpdate() {
    if (!target) return;
    const glm::vec3 p = target->Position();
    transform().SetPosition({p.x, height, p.z});
}

void FollowAtHeight::RemapReferences(const Engine::CloneMap& map) { map.Remap(target); }

} // namespace Scrumble::Game
