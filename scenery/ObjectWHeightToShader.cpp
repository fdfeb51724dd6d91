/*
 * Copies the object's world height into its renderer's property block on each Scenery tick between
 * OnEnable and OnDisable.
 */
#include "scenery/ObjectWHeightToShader.h"

#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Scrumble::Game {

void ObjectWHeightToShader::SetMeshRenderer() { mr = GetComponent<Engine::MeshRenderer>(); }

void ObjectWHeightToShader::OnEnable() {
    _block = Engine::PropertyBlock();
    // Only a starting copy: DoLateUpdate reads the renderer's block again before each write.
    if (mr) _block = mr->Properties();
    GameTick::Register(TickPhase::Scenery, this, &ObjectWHeightToShader::DoLateUpdate);
}

void ObjectWHeightToShader::OnDisable() {
    GameTick::Unregister(TickPhase::Scenery, this, &ObjectWHeightToShader::DoLateUpdate);
}

void ObjectWHeightToShader::DoLateUpdate() {
    if (!mr) return;
    // World height, not local, so a part under a tilting parent reports its own value.
    const float y = transform().Position().y;
    _block = mr->Properties();
    _block.SetFloat(Engine::PropertyBlock::kObjWorldHeight, y);
    mr->SetPropertyBlock(_block);
    height = y;
}

void ObjectWHeightToShader::RemapReferences(const Engine::CloneMap& map) { map.Remap(mr); }

} // namespace Scrumble::Game
