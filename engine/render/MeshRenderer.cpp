#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

// A copy is not in any render list until it is enabled itself.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour<MeshRenderer>(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial),
      castsShadow(other.castsShadow), _properties(other._properties) {}

void MeshRenderer::OnEnable() { gameObject()->GetWorld().System<RenderSystem>().AddRenderer(this); }

void MeshRenderer::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveRenderer(this);
}

} // namespace Engine
