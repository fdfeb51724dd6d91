// The effects of the kart templates: smoke, skid trails, turbo sparks and the power-up effects.
#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "karts/BunzoController.h"
#include "karts/KartTemplates.h"

namespace Scrumble::Game::Bunzo {

namespace {
Engine::ParticleSystem* Effect(Engine::Transform& parent, const char* name, Engine::ParticleKind kind,
                               const glm::vec3& localPosition) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(localPosition);
    return object->AddComponent<Engine::ParticleSystem>(kind);
}

Engine::TrailRenderer* Trail(Engine::Transform& parent, const char* name, const glm::vec3& localPosition, float width,
                             const glm::vec4& color) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(localPosition);
    auto* trail = object->AddComponent<Engine::TrailRenderer>();
    trail->emitting = false;
    trail->width = width;
    trail->time = 0.6f;
    trail->color = Engine::Gradient::Fade(color, {color.r, color.g, color.b, 0.f});
    return trail;
}
} // namespace

void KartTemplates::BuildEffects(BunzoController& controller, Engine::Transform& container) {
    // Places in the model's frame: the rear axle is about 2.2 behind the kart's middle.
    const glm::vec3 rearLeft{-1.5f, 0.1f, -2.2f};
    const glm::vec3 rearRight{1.5f, 0.1f, -2.2f};
    const glm::vec4 skid{0.25f, 0.22f, 0.2f, 0.6f};

    controller.smoke = Effect(container, "Smoke", Engine::ParticleKind::Smoke, {0.f, 0.3f, -2.4f});
    controller.smoke->EnableEmission(false);
    controller.trailLeft = Trail(container, "TrailLeft", rearLeft, 0.5f, skid);
    controller.trailRight = Trail(container, "TrailRight", rearRight, 0.5f, skid);
    controller.speedBoostTrail = Trail(container, "SpeedBoostTrail", {0.f, 1.f, -2.4f}, 1.6f, {1.f, 0.85f, 0.3f, 0.8f});

    controller.turboSparksLeft = Effect(container, "TurboSparksLeft", Engine::ParticleKind::Sparks, rearLeft);
    controller.turboSparksRight = Effect(container, "TurboSparksRight", Engine::ParticleKind::Sparks, rearRight);
    controller.turboExplosion = Effect(container, "TurboExplosion", Engine::ParticleKind::Burst, {0.f, 0.5f, -2.4f});

    controller.speedBoostVFX = Effect(container, "SpeedBoostVFX", Engine::ParticleKind::Flames, {0.f, 0.8f, -2.6f});
    controller.speedBoostVFX->loop = true;
    controller.wingsVFX = Effect(container, "WingsVFX", Engine::ParticleKind::Sparks, {0.f, 2.f, 0.f});
    controller.jumpVFX = Effect(container, "JumpVFX", Engine::ParticleKind::Dust, {0.f, 0.f, 0.f});
    controller.giantVFX = Effect(container, "GiantVFX", Engine::ParticleKind::Confetti, {0.f, 2.f, 0.f});
    controller.shootVFX = Effect(container, "ShootVFX", Engine::ParticleKind::Burst, {0.f, 1.f, 2.8f});
}

} // namespace Scrumble::Game::Bunzo
