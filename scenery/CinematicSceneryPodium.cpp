// The podium model: the block that rises, the kart on top, the labels, and Bunzo's animations.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "scenery/CinematicScenery.h"
#include "scenery/Podium.h"
#include "scenery/PodiumColor.h"
#include "scenery/SceneryKart.h"
#include "scenery/SceneryShapes.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/effects/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "karts/KartMeshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Scrumble::Game {

namespace {
using Mode = Engine::Animator::ConditionMode;

constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr float kBlockRadius = 3.2f;
constexpr float kCapHeight = 0.6f;       // the cream rim around the podium's top
constexpr float kLabelHeight = 7.5f;     // the labels float this high over the podium's top
constexpr float kCanvasPixelsPerUnit = 40.f;

// Eases 0..1 with no speed at either end; a quarter of the way in gives about 0.16.
float SmoothStep(float t) { return t * t * (3.f - 2.f * t); }

// Where Bunzo's kart stands on the podium this frame, and how Bunzo sits in it.
struct Celebration {
    float lift = 0.f;
    float yaw = 0.f;
    float pitch = 0.f;
    float roll = 0.f;
    float stretch = 1.f;     // vertical scale of the kart: squash on landing, stretch in the air
    float driverRise = 0.f;  // Bunzo rising out of his seat, model units
};

// Expects targets[0] to be the node that carries the kart and targets[1] the driver; with either
// missing the pose is skipped. Values are set outright, not added, so nothing builds up from frame
// to frame.
void ApplyCelebration(Engine::Animator& animator, const Celebration& c) {
    if (animator.targets.size() < 2 || !animator.targets[0] || !animator.targets[1]) return;
    Engine::Transform* kart = animator.targets[0];
    kart->SetLocalPosition({0.f, c.lift, 0.f});
    kart->SetLocalRotation(Engine::EulerToQuat({c.pitch, c.yaw, c.roll}));
    // Keeps the volume steady: width squared times height stays 1. A squash to 0.88 widens the
    // kart to about 1.07. The floor of 0.1 keeps the root and the division valid.
    const float widen = 1.f / std::sqrt(std::max(c.stretch, 0.1f));
    kart->SetLocalScale({widen, c.stretch, widen});
    animator.targets[1]->SetLocalPosition(Bunzo::KartMeshes::SeatPosition() + glm::vec3(0.f, c.driverRise, 0.f));
}

// Registers a state whose pose is worked out afresh from its time t, written for 0 to 1, and the
// current rank. The pose is a plain function pointer, so the lambdas passed in must capture
// nothing.
void AddPose(Engine::Animator& animator, const char* name, float length, bool loop, Celebration (*pose)(float, int)) {
    animator.AddState(name, length, loop, [pose](Engine::Animator& a, float t) {
        ApplyCelebration(a, pose(t, a.GetInteger("rank")));
    });
}

// Sets up the parameters, the poses and the flow between them: doStart leads to Jump, Jump to
// Neutral, and from there doNeutral with a matching random number picks a celebration.
void BuildAnimator(Engine::Animator& animator) {
    animator.AddTrigger("doStart");
    animator.AddInteger("rank", 1);
    animator.AddBool("doNeutral");
    animator.AddInteger("random", 0);

    // Resting: a gentle bob in the seat.
    AddPose(animator, "Neutral", 1.4f, true, [](float t, int) {
        return Celebration{.driverRise = 0.025f * std::sin(kTwoPi * t)};
    });
    // The jump as the podium starts to rise: higher for better places, a full turn for the winner.
    AddPose(animator, "Jump", 1.1f, false, [](float t, int rank) {
        // Rank 1 jumps 3 units, rank 2 about 2.1, rank 3 about 1.7. Ranks below 1 count as 1,
        // which also avoids dividing by zero.
        const float height = 3.f / std::sqrt(static_cast<float>(std::max(rank, 1)));
        // A parabola that is zero at both ends and peaks at exactly height when t is 0.5. The
        // winner's turn ends at 360 degrees, the same heading as Neutral, so the handover shows no
        // snap.
        return Celebration{.lift = 4.f * height * t * (1.f - t),
                           .yaw = rank <= 1 ? 360.f * SmoothStep(t) : 0.f,
                           .stretch = 1.f + 0.12f * std::sin(kPi * t),
                           .driverRise = 0.06f * std::sin(kPi * t)};
    });
    // The four celebrations the podium picks from.
    AddPose(animator, "Hop", 0.55f, true, [](float t, int) {
        const float air = std::sin(kPi * t);
        // 1 at t = 0 and t = 1, and 0 from 0.125 to 0.875. The stretch thus runs from 0.88 on the
        // ground to 1.1 at the top, and both ends match so the loop has no seam.
        const float landing = std::max(0.f, 1.f - std::min(t, 1.f - t) * 8.f); // squashed at touch-down
        return Celebration{.lift = 1.3f * air, .pitch = -6.f * air, .stretch = 1.f + 0.1f * air - 0.12f * landing,
                           .driverRise = 0.05f * air};
    });
    AddPose(animator, "Spin", 1.5f, true, [](float t, int) {
        // The turn starts and ends at rest on the same heading, so each loop joins the next.
        return Celebration{.lift = 0.6f * std::sin(kPi * t), .yaw = 360.f * SmoothStep(t),
                           .driverRise = 0.04f * std::sin(kPi * t)};
    });
    AddPose(animator, "Dance", 0.9f, true, [](float t, int) {
        // The quarter-cycle shift sets yaw and roll apart: at t = 0 the kart is turned 14 degrees
        // and level, at t = 0.25 it faces straight and leans 12.
        return Celebration{.yaw = 14.f * std::sin(kTwoPi * t + kPi * 0.5f), .roll = 12.f * std::sin(kTwoPi * t),
                           .driverRise = 0.04f * std::abs(std::sin(kTwoPi * t))};
    });
    AddPose(animator, "Wheelie", 1.2f, true, [](float t, int) {
        const float up = std::sin(kPi * t);
        // Squaring makes the nose rise and settle gently: with up at 0.5 the pitch is only -5
        // degrees, at the top -20.
        return Celebration{.lift = 0.3f * up, .pitch = -20.f * up * up, .driverRise = 0.09f * up};
    });

    animator.AddTransition({"", "Jump", {{"doStart", Mode::If}}, -1.f, true});
    // No condition, only the exit time of 1, so the jump plays through before the rest pose takes
    // over.
    animator.AddTransition({"Jump", "Neutral", {}, 1.f});
    // The position in this list is the value of "random" that selects the animation, and the list
    // must hold at least Podium::kIdleAnimations names.
    const char* idles[] = {"Hop", "Spin", "Dance", "Wheelie"};
    for (int k = 0; k < Podium::kIdleAnimations; ++k) {
        const float index = static_cast<float>(k);
        animator.AddTransition({"Neutral", idles[k], {{"doNeutral", Mode::If}, {"random", Mode::Equals, index}}});
        // A celebration loops until "random" changes; clearing doNeutral alone does not end it.
        // Going from 1 to 3 passes from Spin through Neutral to Wheelie, provided doNeutral is
        // still set.
        animator.AddTransition({idles[k], "Neutral", {{"random", Mode::NotEquals, index}}});
    }
}

// Position and size are in canvas pixels. Text may overflow its box, so a long name is not cut
// off, and it takes no raycasts.
Engine::Text* AddLabel(Engine::Transform* canvas, const char* name, glm::vec2 position, glm::vec2 size, int fontSize) {
    Engine::GameObject* go = Engine::GameObject::Create(name, canvas);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* text = go->AddComponent<Engine::Text>();
    text->fontSize = fontSize;
    text->outline = true;
    text->outlineWidth = 5.f;
    text->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    text->verticalOverflow = Engine::VerticalWrapMode::Overflow;
    text->raycastTarget = false;
    return text;
}
} // namespace

std::shared_ptr<Engine::Material> CinematicScenery::PodiumSkin(const std::shared_ptr<Engine::Material>& skin) {
    // Works on a copy, so the skin passed in keeps its look wherever else it is used. A null skin
    // starts from a fresh material instead.
    auto podiumSkin = std::make_shared<Engine::Material>(skin ? *skin : Engine::Material("skin"));
    podiumSkin->name += "_podium";
    podiumSkin->pattern = Engine::Pattern::Trim;
    podiumSkin->secondaryColor = {1.f, 0.84f, 0.3f, 1.f};
    podiumSkin->rimStrength = 0.6f;
    return podiumSkin;
}

Podium* CinematicScenery::BuildPodium(Engine::Transform* parent, float height,
                                      std::shared_ptr<Engine::Material> kartSkin,
                                      std::shared_ptr<Engine::Material> playerSkin,
                                      std::shared_ptr<Engine::Material> playerPodiumSkin) {
    Engine::GameObject* root = Engine::GameObject::Create("Podium", parent);
    auto* podium = root->AddComponent<Podium>();

    // Block, cap and kart hang under this node, the labels' canvas under the root, so moving the
    // models leaves the labels where they are.
    Engine::GameObject* models = Engine::GameObject::Create("Models", &root->transform());
    podium->models = &models->transform();
    Engine::MeshRenderer* block = SceneryShapes::Column(podium->models, "Block", kBlockRadius, height,
                                                        SceneryShapes::SceneryMaterial(SceneryShapes::kPodiumMaterial));
    // A little below the cap's top, so the two tops never fight over the same pixels.
    block->transform().SetLocalPosition({0.f, -height * 0.5f - 0.05f, 0.f});
    Engine::MeshRenderer* cap = SceneryShapes::Column(podium->models, "Cap", kBlockRadius + 0.3f, kCapHeight,
                                                      SceneryShapes::SceneryMaterial(SceneryShapes::kPodiumCapMaterial));
    // The cap's centre sits at -0.3, which puts its top at the local origin, where the kart
    // stands.
    cap->transform().SetLocalPosition({0.f, -kCapHeight * 0.5f, 0.f});
    auto* shade = block->gameObject()->AddComponent<PodiumColor>();
    shade->mr = block;
    shade->value = 0.35f;

    // The top: the kart's shadow stays on it while the kart above jumps about.
    Engine::GameObject* top = Engine::GameObject::Create("Top", podium->models);
    auto* shadow = top->AddComponent<Engine::BlobShadow>();
    shadow->radius = 3.8f;
    // Reports the queried point's own height as the ground, so no arena or collider is needed
    // beneath the podium.
    shadow->groundProvider = [](glm::vec3 p) { return std::optional<float>(p.y); };
    // A node of its own for the animator to overwrite each frame; the kart below it keeps its
    // fixed turn, and Top with the shadow stays still.
    Engine::GameObject* celebration = Engine::GameObject::Create("Celebration", &top->transform());
    SceneryKart::BuildOptions options;
    options.skin = std::move(kartSkin);
    SceneryKart* kart = SceneryKart::Build(&celebration->transform(), options);
    // Turned a little towards the audience, which stands on the -z side.
    kart->transform().SetLocalRotation(Engine::EulerToQuat({0.f, 200.f, 0.f}));
    podium->bunzoRenderer = kart->shell;

    auto* animator = models->AddComponent<Engine::Animator>();
    // This order is what ApplyCelebration relies on: the moving node first, then the driver.
    animator->targets = {&celebration->transform(), kart->driver};
    BuildAnimator(*animator);
    podium->animator = animator;

    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas", &root->transform());
    canvasObject->transform().SetLocalPosition({0.f, kLabelHeight, 0.f});
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::WorldSpace;
    canvas->faceCamera = true;
    canvas->pixelsPerUnit = kCanvasPixelsPerUnit;
    // At 40 pixels per unit this is a panel 9 units wide and 5 high.
    Engine::RectTransform::Ensure(*canvasObject).sizeDelta = {360.f, 200.f};
    podium->canvas = canvas;
    podium->playerRank = AddLabel(&canvasObject->transform(), "Rank", {0.f, 45.f}, {360.f, 140.f}, 96);
    podium->playerName = AddLabel(&canvasObject->transform(), "Name", {0.f, -50.f}, {360.f, 70.f}, Podium::kOtherNameSize);

    podium->playerMaterial = std::move(playerSkin);
    podium->playerPodiumMaterial = std::move(playerPodiumSkin);
    root->SetActive(false);
    return podium;
}

} // namespace Scrumble::Game
