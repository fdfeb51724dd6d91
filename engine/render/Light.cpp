/*
 * Keeps the world's RenderSystem told which lights are enabled: enabling requires the system,
 * while disabling copes with there being none to find.
 */
#include "engine/render/Light.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

glm::vec3 Light::Direction() const { return transform().Forward(); }

void Light::OnEnable() { gameObject()->GetWorld().System<RenderSystem>().AddLight(this); }

void Light::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveLight(this);
}

} // namespace Engine
