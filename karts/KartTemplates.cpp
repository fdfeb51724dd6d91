// The structure of the kart templates: root, kart object, physics sphere, bumper and canvas.
#include "karts/KartTemplates.h"

#include "core/CollisionLayers.h"
#include "karts/BunzoAIController.h"
#include "arena/ArenaBuilder.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/InterpolatedMotion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "karts/Bumper.h"
#include "karts/PlayerController.h"
#include "look/ParticleLooks.h"

namespace Scrumble::Game::Bunzo {

namespace {
// The tuning asset's sizes when it is loaded, else its construction defaults (a template may be
// built before the tuning holder exists; Setup applies the tuned sizes anyway).
GameplayParams Sizes() { return GameInfoManager::instance ? GameInfoManager::instance->gameplayParams : GameplayParams{}; }

Engine::GameObject* Child(Engine::Transform& parent, const char* name, const glm::vec3& localPosition = glm::vec3(0.f)) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(localPosition);
    return child;
}
// What a kart's shadow falls on: floor and hill tiles.

// The label canvas over a kart: world units times this many canvas pixels.
constexpr float kCanvasPixelsPerUnit = 40.f;

Engine::RectTransform& Rect(Engine::GameObject& go, glm::vec2 position, glm::vec2 size) {
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(go);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The tutorial's pointer over the player's kart: it points up at rest and is turned in the
// canvas plane towards the current target.
void BuildArrow(Engine::GameObject& arrow) {
    Rect(arrow, {0.f, 60.f}, {110.f, 110.f});
    auto* image = arrow.AddComponent<Engine::Image>();
    image->SetSprite("Arrow_Up");
    image->preserveAspect = true;
    image->color = {1.f, 0.80f, 0.22f, 1.f};
    image->raycastTarget = false;
}

// "You" over the player's kart for the first seconds of a match.
void BuildNameLabel(Engine::GameObject& label) {
    Rect(label, {0.f, 0.f}, {240.f, 70.f});
    // The canvas is turned to look at the camera, so the camera sees its back: the label is
    // mirrored once more to read the right way round. (The arrow's angle is worked out for
    // that same view.)
    label.transform().SetLocalScale({-1.f, 1.f, 1.f});
    auto* text = label.AddComponent<Engine::Text>();
    text->text = "You";
    text->fontSize = 52;
    text->outline = true;
    text->outlineWidth = 5.f;
    text->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    text->verticalOverflow = Engine::VerticalWrapMode::Overflow;
    text->raycastTarget = false;
}
} // namespace

void KartTemplates::Register() {
    Engine::Templates::Register(kPlayerPath, &KartTemplates::BuildPlayer);
    Engine::Templates::Register(kAIPath, &KartTemplates::BuildAI);
}

Engine::GameObject* KartTemplates::BuildPlayer(Engine::Transform* parent) { return Build(parent, Driver::Player); }

Engine::GameObject* KartTemplates::BuildAI(Engine::Transform* parent) { return Build(parent, Driver::AI); }

Engine::GameObject* KartTemplates::Build(Engine::Transform* parent, Driver driver) {
    const GameplayParams sizes = Sizes();
    Engine::GameObject* root = Engine::GameObject::Create(driver == Driver::Player ? "PlayerBunzo" : "AIBunzo", parent);

    // The kart object: the controller and its trigger sphere.
    Engine::GameObject* kart = Child(root->transform(), "Kart");
    kart->SetLayer(CollisionLayers::kKart);
    BunzoController* controller = nullptr;
    if (driver == Driver::Player) {
        controller = kart->AddComponent<PlayerController>();
    } else {
        controller = kart->AddComponent<BunzoAIController>();
    }
    controller->autoMove = true;
    // The kart moves in fixed steps: drawn between its last two, so it glides at any display rate.
    kart->AddComponent<Engine::InterpolatedMotion>();
    controller->bunzoTrigger = kart->AddComponent<Engine::SphereCollider>();
    controller->bunzoTrigger->SetIsTrigger(true);
    controller->bunzoTrigger->SetRadius(sizes.bunzoTriggerRadius);

    // The visible kart sits below the sphere's centre, on the ground.
    Engine::GameObject* model = Child(kart->transform(), "VehicleModel", {0.f, -sizes.bunzoYValue, 0.f});
    model->transform().SetLocalScale(glm::vec3(sizes.bunzoScaleValue));
    controller->vehicleModel = &model->transform();
    BuildVisuals(*controller, model->transform());
    BuildEffects(*controller, *controller->container);
    BuildAnimator(*controller);

    // The bumper: a trigger box across the nose, tall enough to reach a kart's trigger sphere at
    // its widest, where the two solid spheres stop each other.
    Engine::GameObject* bumper = Child(model->transform(), "Bumper", {0.f, 1.8f, 3.1f});
    bumper->SetLayer(CollisionLayers::kBumper);
    bumper->SetTag(Bumper::kTag);
    auto* bumperBox = bumper->AddComponent<Engine::BoxCollider>();
    bumperBox->SetIsTrigger(true);
    bumperBox->SetSize({4.2f, 3.6f, 1.4f});
    auto* bumperComponent = bumper->AddComponent<Bumper>();
    Engine::GameObject* bump = Child(bumper->transform(), "BumpVFX", {0.f, 0.f, 0.6f});
    bumperComponent->bumpVFX = bump->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Burst));
    controller->bumper = &bumper->transform();

    // Above the kart: the canvas with the name label and the tutorial's arrow.
    Engine::GameObject* canvas = Child(kart->transform(), "Canvas", {0.f, 3.2f, 0.f});
    auto* canvasComponent = canvas->AddComponent<Engine::Canvas>();
    canvasComponent->renderMode = Engine::RenderMode::WorldSpace;
    canvasComponent->pixelsPerUnit = kCanvasPixelsPerUnit;
    Rect(*canvas, {0.f, 0.f}, {240.f, 240.f});
    controller->canvas = &canvas->transform();
    Engine::GameObject* arrow = Child(canvas->transform(), "Arrow");
    BuildArrow(*arrow);
    arrow->SetActive(false);
    controller->arrow = arrow;
    if (driver == Driver::Player) {
        Engine::GameObject* label = Child(canvas->transform(), "PlayerName");
        BuildNameLabel(*label);
        label->SetActive(false);
        static_cast<PlayerController*>(controller)->playerName = label;
    }

    // The kart's own soft shadow on the tiles, always there; none over the water.
    const Engine::BlobShadow::GroundProvider tiles = Engine::BlobShadow::PhysicsGround(CollisionLayers::kGroundMask);
    Engine::GameObject* ground = Child(kart->transform(), "Shadow", {0.f, -sizes.bunzoYValue, 0.f});
    auto* groundBlob = ground->AddComponent<Engine::BlobShadow>();
    groundBlob->radius = 1.9f;
    groundBlob->maxDistance = 6.f;
    groundBlob->groundProvider = tiles;

    // The larger shadow that marks where a hovering kart will come down.
    Engine::GameObject* shadow = Child(kart->transform(), "ShadowProjector", {0.f, -sizes.bunzoYValue, 0.f});
    auto* blob = shadow->AddComponent<Engine::BlobShadow>();
    blob->radius = 2.2f;
    blob->maxDistance = 12.f;
    blob->groundProvider = tiles;
    shadow->SetActive(false);
    controller->shadowProjector = shadow;

    // The physics sphere: slides without friction of its own, never tips over.
    Engine::GameObject* sphere = Child(root->transform(), "Sphere");
    sphere->SetLayer(CollisionLayers::kKartSphere);
    controller->myRb = sphere->AddComponent<Engine::Rigidbody>();
    controller->myRb->SetMass(1.f);
    controller->myRb->SetDrag(0.f); // the controller brakes the horizontal velocity itself
    controller->myRb->SetAngularDrag(0.05f);
    controller->myRb->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    controller->rigCollider = sphere->AddComponent<Engine::SphereCollider>();
    controller->rigCollider->SetRadius(sizes.bunzoRigRadius);
    controller->rigCollider->SetMaterial({0.f, 0.f});

    Engine::GameObject* splash = Child(root->transform(), "WaterSplash");
    controller->waterSplashVFX = splash->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Splash));
    return root;
}

} // namespace Scrumble::Game::Bunzo
