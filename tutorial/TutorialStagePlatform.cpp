/*
 * While enabled, copies the breaking value of the node's renderer to the platform's other tiles on
 * the Scenery tick, so that they darken together.
 */
#include "tutorial/TutorialStagePlatform.h"

#include "arena/StageNode.h"
#include "core/GameTick.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"

namespace Scrumble::Game {

void TutorialStagePlatform::OnEnable() {
    GameTick::Register(TickPhase::Scenery, this, &TutorialStagePlatform::DoLateUpdate);
}

void TutorialStagePlatform::OnDisable() {
    GameTick::Unregister(TickPhase::Scenery, this, &TutorialStagePlatform::DoLateUpdate);
}

void TutorialStagePlatform::DoLateUpdate() {
    // Without a node or its renderer there is no value to copy, so the tiles keep theirs.
    if (!node || !node->mr) return;
    const float breaking = node->mr->GetFloat(Engine::PropertyBlock::kBreaking);
    for (Engine::MeshRenderer* tile : tiles) {
        if (tile != node->mr) tile->SetFloat(Engine::PropertyBlock::kBreaking, breaking);
    }
}

void TutorialStagePlatform::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(node);
    // Taken by reference, so the pointer stored in the list is itself remapped.
    for (Engine::MeshRenderer*& tile : tiles) map.Remap(tile);
}

} // namespace Scrumble::Game
