/*
 * Remaps the object pointers a copied prop holds, one by one, including each entry of the three
 * lists, through the clone's map.
 */
#include "scenery/MoveProps.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace Scrumble::Game {

void MoveProps::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(head);
    for (Engine::GameObject*& variant : variants) map.Remap(variant);
    for (Engine::MeshRenderer*& renderer : meshRenderers) map.Remap(renderer);
    for (Engine::Collider*& collider : meshColliders) map.Remap(collider);
}

} // namespace Scrumble::Game
