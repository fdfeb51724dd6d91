// The power-up templates: registration, the projectile and the trampoline (the box is built by
// BuildPowerUpBox, which the box template wraps).
#include "powerups/PowerUpTemplates.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/InterpolatedMotion.h"
#include "engine/render/MeshBuilder.h"
#include "look/ParticleLooks.h"
#include "powerups/PowerUpBox.h"
#include "powerups/PowerUpBoxBuilder.h"
#include "powerups/PowerUpLook.h"
#include "powerups/Projectile.h"
#include "powerups/Trampoline.h"

namespace Scrumble::Game {

namespace {
// The shot's drag: driven at projectileSpeed units/s2, it tops out near projectileSpeed / kShotDrag
// less what the floor's friction takes, a good deal faster than a kart.
constexpr float kShotDrag = 0.8f;
constexpr float kPadHeight = 1.35f; // top of the trampoline at rest

Engine::GameObject* Child(Engine::Transform& parent, const char* name, const glm::vec3& localPosition = glm::vec3(0.f)) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(localPosition);
    return child;
}

void AddTrampolineAnimator(Engine::GameObject& root, Engine::Transform& spring, Engine::Transform& pad) {
    auto* animator = root.AddComponent<Engine::Animator>();
    animator->targets = {&spring, &pad};
    animator->AddTrigger(Trampoline::kActivateTrigger);
    auto setHeight = [](Engine::Animator& a, float stretch) {
        a.targets[0]->SetLocalScale({1.f, stretch, 1.f});
        a.targets[1]->SetLocalPosition({0.f, 0.15f + (kPadHeight - 0.15f) * stretch, 0.f});
    };
    animator->AddState("Idle", 1.f, true, [setHeight](Engine::Animator& a, float) { setHeight(a, 1.f); });
    // Squashes under the kart, then springs up past its rest and wobbles back.
    animator->AddState("Bounce", 0.6f, false, [setHeight](Engine::Animator& a, float t) {
        const float u = glm::clamp(t, 0.f, 1.f);
        setHeight(a, 1.f - 0.9f * std::sin(u * 3.14159265f * 2.5f) * (1.f - u));
    });
    animator->AddTransition({"", "Bounce", {{Trampoline::kActivateTrigger, Engine::Animator::ConditionMode::If}}});
    animator->AddTransition({"Bounce", "Idle", {}, 1.f});
}
} // namespace

void RegisterPowerUpTemplates() {
    Engine::Templates::Register(kProjectileTemplatePath, &BuildProjectileTemplate);
    Engine::Templates::Register(kTrampolineTemplatePath, &BuildTrampolineTemplate);
    Engine::Templates::Register(kPowerUpBoxTemplatePath, [](Engine::Transform* parent) {
        return BuildPowerUpBox(parent, glm::vec3(0.f))->gameObject();
    });
}

Engine::GameObject* BuildProjectileTemplate(Engine::Transform* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("Projectile", parent);
    auto* projectile = root->AddComponent<Projectile>();

    // The heading stays fixed: the push a kart gets follows the shot's forward axis.
    projectile->myRb = root->AddComponent<Engine::Rigidbody>();
    root->AddComponent<Engine::InterpolatedMotion>(); // drawn between its last two physics steps
    projectile->myRb->SetMass(1.f);
    projectile->myRb->SetDrag(kShotDrag);
    projectile->myRb->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    auto* ball = root->AddComponent<Engine::SphereCollider>();
    ball->SetRadius(Projectile::kRadius);
    ball->SetMaterial({0.f, 0.35f});
    // The trigger sits a little higher than the ball and a little wider: it reaches karts and the
    // faces of obstacles and hills it runs into, but not the floor it rolls on.
    auto* trigger = root->AddComponent<Engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(Projectile::kRadius + 0.15f);
    trigger->SetCenter({0.f, 0.3f, 0.f});

    Engine::GameObject* model = Child(root->transform(), "Model");
    PowerUpLook::AddShape(model->transform(), "Ball", Engine::MeshBuilder::Sphere(Projectile::kRadius, 8, 14), "powerup_shot");
    PowerUpLook::AddShape(model->transform(), "Band", Engine::MeshBuilder::Cylinder(Projectile::kRadius * 1.04f, 0.3f, 14),
                          "powerup_sign");
    model->SetActive(false);
    projectile->model = model;

    auto* trail = root->AddComponent<Engine::TrailRenderer>();
    trail->emitting = true;
    trail->time = 0.3f;
    trail->width = 1.4f;
    trail->color = Engine::Gradient::Fade({1.f, 0.45f, 0.7f, 0.7f}, {1.f, 0.8f, 0.9f, 0.f});

    auto* shadow = root->AddComponent<Engine::BlobShadow>();
    shadow->radius = 1.2f;
    shadow->maxDistance = 8.f;

    Engine::GameObject* burst = Child(root->transform(), "ExplosionVFX");
    projectile->explosionVFX = burst->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Burst));
    projectile->explosionVFX->burstCount = 36;
    projectile->explosionVFX->startSpeed = {8.f, 14.f};
    projectile->explosionVFX->startSize = {0.5f, 0.9f};
    projectile->explosionVFX->startColors = {{1.f, 0.5f, 0.75f, 1.f}, {1.f, 0.9f, 0.5f, 1.f}};

    // Pool copies start inactive, without ever having been in play.
    root->SetActive(false);
    return root;
}

Engine::GameObject* BuildTrampolineTemplate(Engine::Transform* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("Trampoline", parent);
    auto* trampoline = root->AddComponent<Trampoline>();

    trampoline->sphereCollider = root->AddComponent<Engine::SphereCollider>();
    trampoline->sphereCollider->SetIsTrigger(true);
    trampoline->sphereCollider->SetRadius(2.f);
    trampoline->sphereCollider->SetCenter({0.f, 1.f, 0.f});
    trampoline->sphereCollider->SetEnabled(false); // armed by Setup

    Engine::GameObject* visual = Child(root->transform(), "Visual");
    PowerUpLook::AddShape(visual->transform(), "Base", Engine::MeshBuilder::Cylinder(1.9f, 0.3f, 16), "trampoline_frame",
                          {0.f, 0.15f, 0.f});
    Engine::GameObject* spring = Child(visual->transform(), "Spring", {0.f, 0.15f, 0.f});
    // A coil read as rings of alternating width around a post.
    PowerUpLook::AddShape(spring->transform(), "Post", Engine::MeshBuilder::Cylinder(0.45f, 1.1f, 10), "trampoline_frame",
                          {0.f, 0.55f, 0.f});
    for (int i = 0; i < 4; ++i) {
        const float y = 0.15f + 0.27f * static_cast<float>(i);
        PowerUpLook::AddShape(spring->transform(), "Coil", Engine::MeshBuilder::Cylinder(i % 2 ? 0.9f : 1.15f, 0.12f, 14),
                              "powerup_sign", {0.f, y, 0.f});
    }
    Engine::GameObject* pad = Child(visual->transform(), "Pad", {0.f, kPadHeight, 0.f});
    PowerUpLook::AddShape(pad->transform(), "Top", Engine::MeshBuilder::Cylinder(1.8f, 0.28f, 16), "trampoline_pad");
    PowerUpLook::AddShape(pad->transform(), "Rim", Engine::MeshBuilder::Cylinder(1.95f, 0.14f, 16), "powerup_sign",
                          {0.f, -0.12f, 0.f});
    AddTrampolineAnimator(*root, spring->transform(), pad->transform());
    trampoline->animator = root->GetComponent<Engine::Animator>();

    root->SetActive(false);
    return root;
}

} // namespace Scrumble::Game
