// The look of the kart templates: the shell, Bunzo, wheels, bumper bar, and the animator.
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "engine/render/MaterialLibrary.h"
#include "karts/KartMeshes.h"
#include "engine/render/MeshRenderer.h"
#include "karts/BunzoController.h"
#include "karts/KartTemplates.h"

namespace Scrumble::Game::Bunzo {

namespace {
// The kart meshes are about 1.6 long; this makes the kart as long as its physics sphere is wide.
constexpr float kMeshScale = 3.5f;
constexpr const char* kDefaultSkin = "skin_red";

// Takes the mesh by value and moves it into a shared pointer of its own, so each call makes a
// separate mesh: the four wheels share a material name but not their geometry.
Engine::MeshRenderer* AddMesh(Engine::GameObject& object, Engine::Mesh mesh, const char* material) {
    return object.AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Mesh>(std::move(mesh)),
                                                     Engine::MaterialLibrary::Current().Get(material));
}

Engine::GameObject* Child(Engine::Transform& parent, const char* name, const glm::vec3& localPosition = glm::vec3(0.f)) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(localPosition);
    return child;
}
} // namespace

// Sets the container and body that BuildEffects and BuildAnimator read, so it has to run before
// both of them.
void KartTemplates::BuildVisuals(BunzoController& controller, Engine::Transform& vehicleModel) {
    Engine::GameObject* container = Child(vehicleModel, "Container");
    controller.container = &container->transform();
    Engine::GameObject* body = Child(container->transform(), "Body");
    controller.body = &body->transform();

    // The scale sits on a node of its own, so Body can be leaned unscaled while the places from
    // KartMeshes are used as they are. A length of 1.6 becomes 1.6 * 3.5 = 5.6 in the model's
    // units.
    Engine::GameObject* visual = Child(body->transform(), "Visual");
    visual->transform().SetLocalScale(glm::vec3(kMeshScale));
    Engine::GameObject* shell = Child(visual->transform(), "Shell");
    controller.render = AddMesh(*shell, KartMeshes::Body(), kDefaultSkin);

    // BuildAnimator finds this object by the path "Visual/BunzoCharacter", so renaming either node
    // here means changing that path as well.
    Engine::GameObject* bunzo = Child(visual->transform(), "BunzoCharacter", KartMeshes::SeatPosition());
    AddMesh(*bunzo, KartMeshes::Bunzo(), "bunzo");

    // The order must match the indices of KartMeshes::WheelPosition, and the first two entries
    // must stay the front pair, as they are handed to the controller below.
    const char* wheelNames[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
    Engine::Transform* wheels[4] = {};
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* wheel = Child(visual->transform(), wheelNames[i], KartMeshes::WheelPosition(i));
        AddMesh(*wheel,
                KartMeshes::Wheel(KartMeshes::kWheelRadius, KartMeshes::kWheelWidth, 12),
                "wheel");
        wheels[i] = &wheel->transform();
    }
    controller.wheelFrontLeft = wheels[0];
    controller.wheelFrontRight = wheels[1];

    Engine::GameObject* bar = Child(visual->transform(), "BumperBar", KartMeshes::BumperPosition());
    AddMesh(*bar, KartMeshes::Bumper(), "bumper");
}

void KartTemplates::BuildAnimator(BunzoController& controller) {
    // Bunzo bobs in his seat while driving, faster with speed, and throws his ears back in the air.
    Engine::Transform* character = controller.body->Find("Visual/BunzoCharacter");
    Engine::GameObject* holder = controller.vehicleModel->gameObject();
    auto* animator = holder->AddComponent<Engine::Animator>();
    animator->targets.push_back(character);
    animator->AddFloat("speed");
    animator->AddFloat("turn");
    animator->AddBool("doFly");

    // The rest position is copied into both states, which run long after this function has
    // returned. They set the position from it afresh instead of adding to the current one, so the
    // bob cannot drift.
    const glm::vec3 seat = character->LocalPosition();
    animator->AddState("Drive", 0.5f, true, [seat](Engine::Animator& a, float t) {
        Engine::Transform* target = a.targets[0];
        // Speed sets the height of the bob: 0 keeps him still, 1 gives 0.015, and the cap at 1.5
        // limits it to 0.0225, about 0.08 after the 3.5 scale.
        const float bob = 0.015f * glm::min(a.GetFloat("speed"), 1.5f) * std::sin(t * 6.2831853f);
        target->SetLocalPosition(seat + glm::vec3(0.f, bob, 0.f));
        // A turn of 1 tips his head 8 degrees towards +x, and a turn of -1 as far the other way.
        target->SetLocalRotation(glm::angleAxis(glm::radians(-8.f * a.GetFloat("turn")), glm::vec3(0.f, 0.f, 1.f)));
    });
    animator->AddState("Fly", 0.4f, true, [seat](Engine::Animator& a, float t) {
        Engine::Transform* target = a.targets[0];
        // The offset swings between 0.02 and 0.06, so in the air he floats clear of his seat
        // throughout.
        target->SetLocalPosition(seat + glm::vec3(0.f, 0.04f + 0.02f * std::sin(t * 6.2831853f), 0.f));
        // A negative angle about x tips his head back, away from +z. Both states write position
        // and rotation, so neither leaves a pose behind for the other.
        target->SetLocalRotation(glm::angleAxis(glm::radians(-10.f), glm::vec3(1.f, 0.f, 0.f)));
    });
    // The two transitions test the same flag in opposite senses, so doFly alone decides which
    // state holds.
    animator->AddTransition({"Drive", "Fly", {{"doFly", Engine::Animator::ConditionMode::If}}});
    animator->AddTransition({"Fly", "Drive", {{"doFly", Engine::Animator::ConditionMode::IfNot}}});
    controller.animator = animator;
}

} // namespace Scrumble::Game::Bunzo
