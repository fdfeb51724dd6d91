/*
 * Mirrors this component's enabled state onto another object, skipping one that is gone or
 * destroyed.
 */
#include "camera/CameraContent.h"

namespace Scrumble::Game {

namespace {
void Show(const Engine::Ref<Engine::GameObject>& content, bool shown) {
    Engine::GameObject* go = content.Get();
    if (go && !go->IsDestroyed()) go->SetActive(shown);
}
} // namespace

void CameraContent::OnEnable() { Show(content, true); }

void CameraContent::OnDisable() { Show(content, false); }

void CameraContent::RemapReferences(const Engine::CloneMap& map) {
    // Remap changes a raw pointer, so the reference is unpacked and stored again.
    Engine::GameObject* go = content.Get();
    map.Remap(go);
    content = go;
}

} // namespace Scrumble::Game
