// The result sets: the winner's podium rising from the sea, and Bunzo's kart sinking into it.
#include <cmath>

#include "arena/HexLayout.h"
#include "look/ParticleLooks.h"
#include "scenery/CinematicScenery.h"
#include "scenery/CinematicShot.h"
#include "scenery/FollowAtHeight.h"
#include "scenery/LoseSinking.h"
#include "scenery/Podium.h"
#include "scenery/RankingScene.h"
#include "scenery/SceneryKart.h"
#include "scenery/SceneryShapes.h"
#include "scenery/WinCelebration.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "karts/BunzoData.h"
#include "look/GameMaterials.h"

namespace Scrumble::Game {

namespace {
constexpr float kPodiumTop = SceneryShapes::kTileTop + 3.2f; // the winner stands this high
// Counted from kPodiumTop, 9 units reach down to 5.8 below the tile tops (3.2 - 9).
constexpr float kPodiumHeight = 9.f;                         // reaches well under the water

// Looks the winner's material up by name and falls back to the first listed skin when the library
// has no match. Both sets call it, one for the podium and one for the kart that sinks.
std::shared_ptr<Engine::Material> PlayerSkin() {
    auto& library = Engine::MaterialLibrary::Current();
    if (auto skin = library.Find(WinCelebration::Winner().bunzoMaterial)) return skin;
    return library.Get(Look::GameMaterials::SkinNames().front());
}

// Starts from the stock confetti look and overrides it. The position is in the parent's frame, and
// the seed is passed in so that two showers side by side do not fall in the same pattern.
Engine::ParticleSystem* AddConfetti(Engine::Transform* parent, const glm::vec3& position, std::uint64_t seed) {
    Engine::GameObject* go = Engine::GameObject::Create("Confetti", parent);
    go->transform().SetLocalPosition(position);
    auto* confetti = go->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Confetti));
    // A steady shower over the podium instead of the one-shot pop.
    confetti->loop = true;
    confetti->duration = 1.f;
    confetti->burstCount = 0;
    // At 28 a second and about 3 seconds of life, some 84 pieces per emitter are in the air once
    // the shower is steady.
    confetti->emissionRate = 28.f;
    confetti->startSpeed = {2.f, 6.f};
    confetti->spreadAngle = 60.f;
    confetti->shapeRadius = 4.f;
    confetti->startLifetime = {2.5f, 3.5f};
    confetti->startSize = {0.35f, 0.55f};
    confetti->seed = seed;
    return confetti;
}

// A tile that has broken away: darkened, cracked, tipped over and half sunk.
void AddBrokenTile(Engine::Transform* parent, const HexCoordinates& c, const glm::vec3& tilt, float sink) {
    // The shade follows from the tile's coordinates, so it is the same at every build; it can be
    // negative, as (-1, 0) gives -1.
    Engine::MeshRenderer* tile = SceneryShapes::Tile(parent, c, SceneryShapes::TileMaterial(c.x + 2 * c.z));
    tile->SetFloat(Engine::PropertyBlock::kBreaking, 0.45f);
    Engine::Transform& t = tile->transform();
    // The sink is taken off the height Tile has already set, so the tile keeps its place in the
    // grid.
    t.SetLocalPosition(t.LocalPosition() - glm::vec3(0.f, sink, 0.f));
    t.SetLocalRotation(Engine::EulerToQuat(tilt));
}
} // namespace

// The root sleeps before any component is added, so their pointers and settings are filled in
// before the set is switched on.
Engine::GameObject* CinematicScenery::BuildWin(Engine::Transform* stage, Engine::Camera* cinematicCamera) {
    Engine::GameObject* root = Engine::GameObject::Create("Win", stage);
    root->SetActive(false); // built asleep; the stage chooses what plays
    Engine::Transform* t = &root->transform();

    // A ring of tiles around the hole the podium rises from, and a few more behind.
    const HexCoordinates ring[] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 2}, {2, -1}, {-2, 1}};
    int shade = 0;
    for (const HexCoordinates& c : ring) {
        Engine::MeshRenderer* tile = SceneryShapes::Tile(t, c, SceneryShapes::TileMaterial(shade++));
        // The sine spreads the variant over -0.6 to 0.6 from the coordinates alone: (1, 0) gives
        // 0.6 * sin(5), about -0.58, at every build.
        tile->SetFloat(Engine::PropertyBlock::kColVariantValue, 0.6f * std::sin(static_cast<float>(c.x * 5 + c.z * 11)));
    }
    SceneryShapes::Rock(t, {-15.f, -0.6f, 6.f}, 2.6f);
    SceneryShapes::Rock(t, {14.f, -0.7f, 3.f}, 2.2f);

    const auto playerSkin = PlayerSkin();
    Podium* podium = BuildPodium(t, kPodiumHeight, playerSkin, playerSkin, PodiumSkin(playerSkin));
    // Stands over (0, 0), the tile the ring leaves out.
    podium->transform().SetLocalPosition({0.f, kPodiumTop, 0.f});

    auto* celebration = root->AddComponent<WinCelebration>();
    celebration->podium = podium;
    celebration->confetti.push_back(AddConfetti(t, {-4.f, kPodiumTop + 11.f, 1.f}, 11));
    celebration->confetti.push_back(AddConfetti(t, {4.f, kPodiumTop + 12.f, 2.f}, 23));
    // For interface code that wants the result's podium.
    auto* ranking = root->AddComponent<RankingScene>();
    ranking->podiums = {podium};
    ranking->podiumVFX = celebration->confetti.front()->gameObject();

    auto* shot = root->AddComponent<CinematicShot>();
    shot->camera = cinematicCamera;
    // Yaw keeps its default of 0, so the view sways from -7 to 7 degrees. At 20 degrees down and
    // 27 away, the camera is about 9.2 above the focus and 25.4 behind it.
    shot->framing = {.focus = {0.f, kPodiumTop + 2.5f, 0.f}, .distance = 27.f, .pitch = 20.f, .yawSwing = 7.f,
                     .swingPeriod = 18.f, .fieldOfView = 46.f};
    return root;
}

// The stage must already stand at its final height here: the rival's shadow ground and the foam's
// height are turned into world values once, while building, and do not follow a later move.
Engine::GameObject* CinematicScenery::BuildLose(Engine::Transform* stage, Engine::Camera* cinematicCamera) {
    Engine::GameObject* root = Engine::GameObject::Create("Lose", stage);
    root->SetActive(false); // built asleep; the stage chooses what plays
    Engine::Transform* t = &root->transform();
    auto& library = Engine::MaterialLibrary::Current();

    // The last tile standing, cracked, with the rival on it; the broken ones around it going down.
    const HexCoordinates last{0, 1};
    Engine::MeshRenderer* standing = SceneryShapes::Tile(t, last, SceneryShapes::TileMaterial(2));
    standing->SetFloat(Engine::PropertyBlock::kBreaking, 0.18f);
    AddBrokenTile(t, {-1, 1}, {8.f, 20.f, -14.f}, 1.3f);
    AddBrokenTile(t, {1, 0}, {-12.f, -35.f, 10.f}, 2.1f);
    AddBrokenTile(t, {-1, 0}, {16.f, 10.f, 6.f}, 2.7f);
    AddBrokenTile(t, {1, 1}, {-6.f, 50.f, -18.f}, 1.8f);

    SceneryKart::BuildOptions rivalOptions;
    // Takes the second listed skin, so the list needs at least two names.
    rivalOptions.skin = library.Get(Look::GameMaterials::SkinNames()[1]);
    rivalOptions.shadowGround = stage->TransformPoint({0.f, SceneryShapes::kTileTop, 0.f}).y;
    SceneryKart* rival = SceneryKart::Build(t, rivalOptions);
    rival->transform().SetLocalPosition(HexLayout::Center(last) + glm::vec3(0.f, SceneryShapes::kTileTop, 0.f));
    rival->transform().SetLocalRotation(Engine::EulerToQuat({0.f, 195.f, 0.f}));

    // Bunzo's kart goes in just in front of the tiles, on the camera's side.
    const glm::vec3 sinkPoint{0.5f, 0.f, -3.f};
    SceneryKart::BuildOptions options;
    options.skin = PlayerSkin();
    options.sinksIntoWater = true;
    SceneryKart* kart = SceneryKart::Build(t, options);
    // The root rests at y = 0, and LoseSinking poses the kart's height relative to it. The splash,
    // the bubbles and the camera's focus are placed from the same point, so they move with it.
    kart->transform().SetLocalPosition(sinkPoint);
    kart->transform().SetLocalRotation(Engine::EulerToQuat({0.f, 160.f, 0.f}));

    Engine::GameObject* foam = SceneryShapes::Foam(t, 3.f);
    auto* follow = foam->AddComponent<FollowAtHeight>();
    // The foam has two drivers: this component places it at the kart's model, while LoseSinking
    // sets its scale and hides it.
    follow->target = kart->model;
    follow->height = stage->TransformPoint({0.f, 0.06f, 0.f}).y;

    Engine::GameObject* splash = Engine::GameObject::Create("Splash", t);
    splash->transform().SetLocalPosition(sinkPoint + glm::vec3(0.f, 0.1f, 0.f));
    auto* splashVfx = splash->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Splash));
    splashVfx->burstCount = 45;
    splashVfx->shapeRadius = 2.f;
    Engine::GameObject* bubbles = Engine::GameObject::Create("Bubbles", t);
    bubbles->transform().SetLocalPosition(sinkPoint + glm::vec3(0.f, 0.1f, 0.f));
    // The splash look again, with the burst traded for a slow stream; LoseSinking starts and stops
    // it as the kart goes down.
    auto* bubblesVfx = bubbles->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Splash));
    bubblesVfx->loop = true;
    bubblesVfx->burstCount = 0;
    bubblesVfx->emissionRate = 14.f;
    bubblesVfx->startSpeed = {1.f, 3.f};
    bubblesVfx->startSize = {0.2f, 0.4f};
    bubblesVfx->gravity = {0.f, -6.f, 0.f};
    bubblesVfx->shapeRadius = 1.2f;

    auto* sinking = root->AddComponent<LoseSinking>();
    sinking->kart = kart;
    sinking->rival = rival;
    sinking->splash = splashVfx;
    sinking->bubbles = bubblesVfx;
    sinking->foam = &foam->transform();

    auto* shot = root->AddComponent<CinematicShot>();
    shot->camera = cinematicCamera;
    // The focus works out at (1.5, 0, 3), 6 units beyond the sink point towards the tiles, and the
    // yaw sways between -14 and -2.
    shot->framing = {.focus = sinkPoint + glm::vec3(1.f, 0.f, 6.f), .distance = 27.f, .pitch = 30.f,
                     .yaw = -8.f, .yawSwing = 6.f, .swingPeriod = 20.f, .fieldOfView = 46.f};
    return root;
}

} // namespace Scrumble::Game
