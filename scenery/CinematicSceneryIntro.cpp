// The intro set: the little arena behind the main menu with its four computer karts.
#include <cmath>
#include <vector>

#include "arena/HexLayout.h"
#include "scenery/CinematicScenery.h"
#include "scenery/CinematicShot.h"
#include "scenery/IntroArena.h"
#include "scenery/SceneryKart.h"
#include "scenery/SceneryShapes.h"
#include "engine/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "look/GameMaterials.h"

namespace Scrumble::Game {

namespace {
constexpr int kKarts = 4;
// Tiles within this distance of the middle are where karts head for; the rest is the rim.
constexpr float kWaypointRadius = 12.5f;

// Five rows of three from the camera's side (-z) to the far side, the odd rows shifted half a tile
// out to the sides: deeper than wide, so a portrait screen sees the whole arena.
std::vector<HexCoordinates> ArenaTiles() {
    return {{0, -2},  {1, -2}, {2, -2},  // near row
            {-1, -1}, {0, -1}, {1, -1},  //
            {-1, 0},  {0, 0},  {1, 0},   // middle row
            {-1, 1},  {0, 1},  {1, 1},   //
            {-2, 2},  {-1, 2}, {0, 2},   // far row
            {2, -1},  {-2, 1}};          // the corners that round it off
}

// Pastel colours in diagonal bands, each tile a slightly different shade.
void AddTiles(Engine::Transform* parent, const std::vector<HexCoordinates>& tiles) {
    for (const HexCoordinates& c : tiles) {
        Engine::MeshRenderer* tile = SceneryShapes::Tile(parent, c, SceneryShapes::TileMaterial(c.x - c.z + 5));
        tile->SetFloat(Engine::PropertyBlock::kColVariantValue, 0.7f * std::sin(static_cast<float>(c.x * 7 + c.z * 13)));
    }
}
} // namespace

Engine::GameObject* CinematicScenery::BuildIntro(Engine::Transform* stage, Engine::Camera* cinematicCamera) {
    Engine::GameObject* root = Engine::GameObject::Create("Intro", stage);
    root->SetActive(false); // built asleep; the stage chooses what plays
    Engine::Transform* t = &root->transform();

    const std::vector<HexCoordinates> tiles = ArenaTiles();
    AddTiles(t, tiles);
    // A few rocks in the sea around the arena.
    SceneryShapes::Rock(t, {-21.f, -0.6f, -3.f}, 3.2f);
    SceneryShapes::Rock(t, {-18.5f, -0.8f, 0.5f}, 1.8f);
    SceneryShapes::Rock(t, {20.f, -0.7f, 10.f}, 2.8f);
    SceneryShapes::Rock(t, {16.f, -0.9f, 21.f}, 3.6f);

    auto* show = root->AddComponent<IntroArena>();
    show->tiles = tiles;
    for (const HexCoordinates& c : tiles) {
        if (glm::length(HexLayout::Center(c)) <= kWaypointRadius) show->waypoints.push_back(c);
    }
    show->groundHeight = SceneryShapes::kTileTop;
    const auto& skins = Look::GameMaterials::SkinNames();
    for (int k = 0; k < kKarts; ++k) {
        SceneryKart::BuildOptions options;
        // Computer karts wear the skins after the player's.
        options.skin = Engine::MaterialLibrary::Current().Get(skins[static_cast<std::size_t>(k + 1) % skins.size()]);
        options.shadowGround = stage->TransformPoint({0.f, SceneryShapes::kTileTop, 0.f}).y;
        options.withBumpPuff = true;
        show->karts.push_back(SceneryKart::Build(t, options));
    }

    auto* shot = root->AddComponent<CinematicShot>();
    shot->camera = cinematicCamera;
    shot->framing = {.focus = {0.f, SceneryShapes::kTileTop, 3.f}, .distance = 38.f, .pitch = 40.f,
                     .yawSwing = 9.f, .swingPeriod = 26.f, .fieldOfView = 58.f};
    return root;
}

} // namespace Scrumble::Game
