// The effects of the kart templates: smoke, skid trails, turbo sparks and the power-up effects.
#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "karts/BunzoController.h"
#include "karts/KartTemplates.h"
#include "karts/PowerUpWings.h"
#include "look/ParticleLooks.h"
#include "powerups/PowerUpLook.h"

namespace Scrumble::Game::Bunzo {

namespace {
Engine::ParticleSystem* Effect(Engine::Transform& parent, const char* name, Look::ParticleLook look,
                               const glm::vec3& localPosition) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(localPosition);
    return object->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(look));
}

// Returns a trail that draws nothing until its emitting flag is switched on, so a freshly placed
// kart leaves no streak behind it.
Engine::TrailRenderer* Trail(Engine::Transform& parent, const char* name, const glm::vec3& localPosition, float width,
                             const glm::vec4& color) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(localPosition);
    auto* trail = object->AddComponent<Engine::TrailRenderer>();
    trail->emitting = false;
    trail->width = width;
    trail->time = 0.6f;
    // The far end of the gradient keeps the same red, green and blue and drops only the alpha to
    // 0, so the trail thins out without shifting towards another colour.
    trail->color = Engine::Gradient::Fade(color, {color.r, color.g, color.b, 0.f});
    return trail;
}
// One wing, hinged at the kart's side: three overlapping feathers reaching outward (side -1 left).
Engine::Transform* Wing(Engine::Transform& parent, const char* name, float side) {
    // The hinge is the pivot: the feathers are its children, so turning this one transform swings
    // the whole wing about the kart's side.
    Engine::GameObject* hinge = Engine::GameObject::Create(name, &parent);
    hinge->transform().SetLocalPosition({side * 1.5f, 0.f, 0.f});
    // Each row is a place relative to the hinge, then a scale. From the first feather to the third
    // they sit further back (z 0, -0.7, -1.25), lower and closer in, and get shorter, which gives
    // the wing its swept outline.
    const glm::vec3 feathers[3][2] = {
        {{1.9f, 0.45f, 0.f}, {2.1f, 0.22f, 1.f}},
        {{1.5f, 0.15f, -0.7f}, {1.7f, 0.2f, 0.75f}},
        {{1.1f, -0.1f, -1.25f}, {1.2f, 0.18f, 0.55f}},
    };
    for (const auto& [place, size] : feathers) {
        // Only the place's x is multiplied by the side, so the left wing mirrors the right one
        // without a negative scale, which would turn the mesh inside out.
        Engine::MeshRenderer* feather = Scrumble::Game::PowerUpLook::AddShape(
            hinge->transform(), "Feather", Engine::MeshBuilder::Sphere(1.f, 5, 10), "powerup_sign",
            {side * place.x, place.y, place.z});
        feather->transform().SetLocalScale(size);
        // The sign follows the side so that both outer tips rise: +18 degrees about z lifts the +x
        // end, -18 degrees lifts the -x end.
        feather->transform().SetLocalRotation(glm::angleAxis(glm::radians(side * 18.f), glm::vec3(0.f, 0.f, 1.f)));
    }
    // A wing starts hidden, and its object has to be activated before it shows.
    hinge->SetActive(false);
    return &hinge->transform();
}

// The wings spread over the kart while it hovers from a jump.
void BuildWings(BunzoController& controller, Engine::Transform& wingsPlace) {
    auto* wings = wingsPlace.gameObject()->AddComponent<PowerUpWings>();
    wings->controller = &controller;
    wings->leftWing = Wing(wingsPlace, "LeftWing", -1.f);
    wings->rightWing = Wing(wingsPlace, "RightWing", 1.f);
}
} // namespace

// Needs the container that BuildVisuals creates, so it runs after it. The container lies outside
// the scaled Visual node, so these offsets are in the model's units and are not multiplied by
// kMeshScale.
void KartTemplates::BuildEffects(BunzoController& controller, Engine::Transform& container) {
    // Places in the model's frame: the rear axle is about 2.2 behind the kart's middle.
    const glm::vec3 rearLeft{-1.5f, 0.1f, -2.2f};
    const glm::vec3 rearRight{1.5f, 0.1f, -2.2f};
    const glm::vec4 skid{0.25f, 0.22f, 0.2f, 0.6f};

    controller.smoke = Effect(container, "Smoke", Look::ParticleLook::Smoke, {0.f, 0.3f, -2.4f});
    // Smoke stays off until its emission is enabled, so a kart at rest on the grid does not smoke
    // from the moment it is built.
    controller.smoke->EnableEmission(false);
    controller.trailLeft = Trail(container, "TrailLeft", rearLeft, 0.5f, skid);
    controller.trailRight = Trail(container, "TrailRight", rearRight, 0.5f, skid);
    controller.speedBoostTrail = Trail(container, "SpeedBoostTrail", {0.f, 1.f, -2.4f}, 1.6f, {1.f, 0.85f, 0.3f, 0.8f});

    // The sparks share the places of the skid trails, so both come from the same rear corners.
    controller.turboSparksLeft = Effect(container, "TurboSparksLeft", Look::ParticleLook::Sparks, rearLeft);
    controller.turboSparksRight = Effect(container, "TurboSparksRight", Look::ParticleLook::Sparks, rearRight);
    controller.turboExplosion = Effect(container, "TurboExplosion", Look::ParticleLook::Burst, {0.f, 0.5f, -2.4f});

    controller.speedBoostVFX = Effect(container, "SpeedBoostVFX", Look::ParticleLook::Flames, {0.f, 0.8f, -2.6f});
    // Looping is set here on top of the look's own settings, so the flames carry on until they are
    // stopped.
    controller.speedBoostVFX->loop = true;
    controller.wingsVFX = Effect(container, "WingsVFX", Look::ParticleLook::Sparks, {0.f, 3.f, -0.6f});
    // The wings hang under the effect's own object, so this must come after wingsVFX is set, and
    // moving the effect moves them too. The left hinge, for example, ends up at (-1.5, 3, -0.6) in
    // the container.
    BuildWings(controller, controller.wingsVFX->transform());
    controller.jumpVFX = Effect(container, "JumpVFX", Look::ParticleLook::Dust, {0.f, 0.f, 0.f});
    controller.giantVFX = Effect(container, "GiantVFX", Look::ParticleLook::Confetti, {0.f, 2.f, 0.f});
    controller.shootVFX = Effect(container, "ShootVFX", Look::ParticleLook::Burst, {0.f, 1.f, 2.8f});
}

} // namespace Scrumble::Game::Bunzo
