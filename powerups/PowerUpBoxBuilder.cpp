/*
 * Assembles the box's object tree from the root down, then adds the PowerUpBox component and
 * points it at the parts it will animate, hide and play. Where a part hangs decides what it
 * follows: parts under the model bob and vanish with it, parts under the cube also spin, and parts
 * on the root do neither.
 */
#include "powerups/PowerUpBoxBuilder.h"

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshBuilder.h"
#include "look/ParticleLooks.h"
#include "powerups/PowerUpBox.h"
#include "powerups/PowerUpLook.h"

namespace Scrumble::Game {

namespace {
// The cube floats this high over the box's place at the bottom of its bob; karts' trigger spheres
// (radius 2.6 around a centre 2.4 above the ground) reach the trigger through its whole height.
constexpr float kCubeHeight = 1.7f;
constexpr float kCubeSize = 1.9f;
const glm::vec3 kTriggerSize{3.2f, 4.f, 3.2f};

Engine::GameObject* Child(Engine::Transform& parent, const char* name, const glm::vec3& localPosition) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(localPosition);
    return child;
}
} // namespace

PowerUpBox* BuildPowerUpBox(Engine::Transform* parent, glm::vec3 localPosition) {
    Engine::GameObject* root = Engine::GameObject::Create("PowerUpBox", parent);
    root->transform().SetLocalPosition(localPosition);
    root->SetTag(PowerUpBox::kTag);

    auto* trigger = root->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(kTriggerSize);
    // Raising the centre by half the height stands the trigger on the box's place: it spans 0 to 4
    // in y.
    trigger->SetCenter({0.f, kTriggerSize.y * 0.5f, 0.f});

    Engine::GameObject* model = Child(root->transform(), "Model", glm::vec3(0.f));
    // The spin overwrites this object's rotation, so the tilt lives on a child and turns along
    // with it.
    Engine::GameObject* cube = Child(model->transform(), "Cube", {0.f, kCubeHeight, 0.f});
    // Tilted on a corner so that it reads as a gift box tumbling in the air.
    Engine::GameObject* tilt = Child(cube->transform(), "Tilt", glm::vec3(0.f));
    // Dividing by the square root of 2 gives the axis unit length, which angleAxis requires.
    tilt->transform().SetLocalRotation(glm::angleAxis(glm::radians(20.f), glm::vec3(1.f, 0.f, 1.f) / glm::sqrt(2.f)));
    PowerUpLook::AddShape(tilt->transform(), "Box", Engine::MeshBuilder::RoundedBox(glm::vec3(kCubeSize), 0.35f, 3),
                          "powerup_box");
    // The band is 0.08 wider than the cube, so it stands out 0.04 on each side instead of sharing
    // the cube's faces.
    PowerUpLook::AddShape(tilt->transform(), "Ribbon",
                          Engine::MeshBuilder::RoundedBox({kCubeSize + 0.08f, kCubeSize * 0.26f, kCubeSize + 0.08f}, 0.1f, 2),
                          "powerup_sign");

    // A child of the model rather than of the cube, so it bobs without spinning. It sits at 1.7 +
    // 1.55 = 3.25.
    Engine::GameObject* sign = Child(model->transform(), "Interrogation", {0.f, kCubeHeight + 1.55f, 0.f});
    PowerUpLook::BuildQuestionMark(sign->transform(), "powerup_sign");

    auto* shadow = model->AddComponent<Engine::BlobShadow>();
    shadow->radius = 1.4f;
    shadow->maxDistance = 6.f;
    shadow->opacity = 0.7f;

    // Under the root because UseBox deactivates the model just before it plays this burst.
    Engine::GameObject* burst = Child(root->transform(), "PickUpVFX", {0.f, kCubeHeight, 0.f});
    auto* pickUp = burst->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Confetti));

    auto* box = root->AddComponent<PowerUpBox>();
    box->model = model;
    box->cubeModel = cube;
    box->interrogation = sign;
    box->trigger = trigger;
    box->pickUpVFX = pickUp;
    return box;
}

} // namespace Scrumble::Game
