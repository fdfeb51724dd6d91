/*
 * Writes one shade value into the renderer's property block, on enable or on request, starting
 * from the block the renderer already has.
 */
#include "scenery/PodiumColor.h"

#include "engine/render/MeshRenderer.h"

namespace Scrumble::Game {

void PodiumColor::SetValue() {
    if (!mr) return;
    _block = mr->Properties();
    _block.SetFloat(Engine::PropertyBlock::kColVariantValue, value);
    mr->SetPropertyBlock(_block);
}

void PodiumColor::OnEnable() {
    _block = Engine::PropertyBlock();
    SetValue();
}

void PodiumColor::RemapReferences(const Engine::CloneMap& map) { map.Remap(mr); }

} // namespace Scrumble::Game
