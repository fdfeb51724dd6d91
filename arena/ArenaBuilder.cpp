/*
 * Turns a parsed arena into live game objects and registers such arenas as templates. Tiles are
 * built first, because each obstacle, box place and decoration then looks up the tile under it and
 * becomes its child, or goes to a group for the water. PlaceAt converts the arena-frame point into
 * the frame of whichever parent was chosen. The references gathered on the way end up in the
 * root's ArenaLayout and LevelStage. Registration parses the files up front and leaves the
 * building to a stored function that calls Build.
 */
#include "arena/ArenaBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/CollisionLayers.h"
#include "arena/ArenaLayout.h"
#include "arena/ArenaLook.h"
#include "arena/HexLayout.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "core/GameInfoManager.h"
#include "core/LevelProgression.h"
#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Templates.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "look/ParticleLooks.h"
#include "powerups/PowerUpBoxBuilder.h"

namespace Scrumble::Game {

namespace {

using Engine::GameObject;
using Engine::Transform;

GameObject* Child(const char* name, Transform* parent, const glm::vec3& localPosition = glm::vec3(0.f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

glm::quat Yaw(float degrees) { return Engine::EulerToQuat({0.f, degrees, 0.f}); }

// Places `go` at a point given in the arena's frame, under `parent` (the arena root or a tile).
void PlaceAt(GameObject* go, Transform* root, const glm::vec3& arenaPoint, float yaw) {
    Transform& t = go->transform();
    const Transform* parent = t.Parent();
    glm::vec3 local = arenaPoint;
    // Only positions are subtracted, so the result is right only while no parent between `go` and
    // the root is turned or scaled; tiles and groups here get a position and nothing else. The
    // root's own place stays out, since the point is already in its frame. Example: a point (8,
    // 0.5, 3) on a tile at (7, 0, 4), in a group at the origin, becomes (1, 0.5, -1).
    for (const Transform* p = parent; p && p != root; p = p->Parent()) local -= p->LocalPosition();
    t.SetLocalPosition(local);
    t.SetLocalRotation(Yaw(yaw));
}

StageNode* BuildTile(const ArenaTemplate::Tile& tile, Transform* tiles, const std::string& arenaName) {
    const float top = ArenaTemplate::TopOf(tile.kind);
    const int layer = tile.kind == ArenaTemplate::TileKind::Hill ? CollisionLayers::kHillFloor : CollisionLayers::kFloor;
    GameObject* go = GameObject::Create(fmt::format("Tile ({}, {})", tile.coordinates.x, tile.coordinates.z), tiles);
    // ArenaGrid compares this place with HexLayout::Center and stops answering for the floor when
    // a tile is off by more than its tolerance. A hill's extra height therefore goes into the
    // collider and the children, not into the tile's transform.
    go->transform().SetLocalPosition(HexLayout::Center(tile.coordinates));
    go->SetLayer(layer);

    // The prism must sit on the same object as the StageNode, because ArenaGrid fetches it from
    // the node's own game object.
    auto* collider = go->AddComponent<Engine::HexPrismCollider>();
    collider->SetCircumradius(HexLayout::kTileRadius);
    collider->SetHeight(HexLayout::kTileHeight);
    // Half a height below the top, so the upper face lies exactly at the tile's ground. With
    // height 2, a hill with its top at 0.5 has its centre at -0.5 and spans -1.5 to 0.5.
    collider->SetCenter({0.f, top - HexLayout::kTileHeight * 0.5f, 0.f});

    GameObject* model = Child("model", &go->transform(), {0.f, top - HexLayout::kTileHeight * 0.5f, 0.f});
    model->SetLayer(layer);
    auto* renderer = model->AddComponent<Engine::MeshRenderer>();
    ArenaLook::DressTile(*renderer, tile.kind, arenaName);

    GameObject* dirt = Child("dirt", &go->transform(), {0.f, top, 0.f});
    auto* dust = dirt->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Dust));

    auto* node = go->AddComponent<StageNode>(&model->transform());
    node->coordinates = tile.coordinates;
    node->dirtVFX = dust;
    node->mr = renderer;
    return node;
}

GameObject* BuildObstacle(const ArenaTemplate::Obstacle& obstacle, Transform* parent, Transform* root) {
    GameObject* go = GameObject::Create(std::string(ArenaTemplate::ObstacleKindName(obstacle.kind)), parent);
    go->SetLayer(CollisionLayers::kObstacle);
    PlaceAt(go, root, obstacle.position, obstacle.yaw);
    // Lifts collider and model by half the height so that the foot, not the centre, stands on the
    // placement point: a crate 2 high is centred at y = 1.
    const glm::vec3 middle(0.f, obstacle.size.y * 0.5f, 0.f);
    if (obstacle.kind == ArenaTemplate::ObstacleKind::Rock) {
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        // The radius comes from size.x but the centre's height from size.y, so the ball rests on
        // its foot when the two are equal: 2 and 2 give radius 1 at height 1.
        sphere->SetRadius(obstacle.size.x * 0.5f);
        sphere->SetCenter(middle);
    } else {
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(obstacle.size);
        box->SetCenter(middle);
    }
    GameObject* model = Child("model", &go->transform(), middle);
    model->SetLayer(CollisionLayers::kObstacle);
    // The scale goes on the child alone. The collider on the parent already has the full size, and
    // scaling the parent would stretch it a second time.
    model->transform().SetLocalScale(obstacle.size);
    ArenaLook::DressObstacle(*model, obstacle.kind);
    return go;
}

} // namespace

GameObject* ArenaBuilder::Build(const ArenaTemplate& arena, Transform* parent) {
    GameObject* root = GameObject::Create(arena.name, parent);
    Transform* rootT = &root->transform();
    auto* layout = root->AddComponent<ArenaLayout>();
    layout->arenaName = arena.name;

    GameObject* tiles = Child("Tiles", rootT);
    // Holds one node per tile in the order of arena.tiles. parentFor uses TileUnder's result as an
    // index into it, so skipping or reordering a tile here would hang things on the wrong one.
    std::vector<StageNode*> nodes;
    nodes.reserve(arena.tiles.size());
    for (const ArenaTemplate::Tile& tile : arena.tiles) nodes.push_back(BuildTile(tile, &tiles->transform(), arena.name));
    // Whatever stands over a tile rides on it; the rest stands in the water under a group.
    auto parentFor = [&](const glm::vec3& point, GameObject* waterGroup) -> Transform* {
        const int tile = arena.TileUnder(point);
        return tile >= 0 ? &nodes[static_cast<std::size_t>(tile)]->transform() : &waterGroup->transform();
    };

    GameObject* spawns = Child("Spawns", rootT);
    GameObject* waterObstacles = Child("Obstacles", rootT);
    GameObject* waterDecorations = Child("Decorations", rootT);

    for (const ArenaTemplate::Obstacle& obstacle : arena.obstacles)
        layout->obstacles.push_back(BuildObstacle(obstacle, parentFor(obstacle.position, waterObstacles), rootT));

    std::vector<Transform*> spawnPoints;
    for (std::size_t i = 0; i < arena.spawnPoints.size(); ++i) {
        // Spawn points stay under their own group even when a tile lies below them, so they don't
        // move when that tile shakes or drops.
        GameObject* go = GameObject::Create(fmt::format("SpawnPoint {}", i), &spawns->transform());
        PlaceAt(go, rootT, arena.spawnPoints[i].position, arena.spawnPoints[i].heading);
        spawnPoints.push_back(&go->transform());
    }

    for (const ArenaTemplate::BoxPlace& place : arena.powerUpBoxPlaces) {
        // Box places have no water group of their own; one with no tile under it joins the
        // obstacles' group.
        GameObject* go = GameObject::Create(kBoxPlaceName, parentFor(place.position, waterObstacles));
        PlaceAt(go, rootT, place.position, 0.f);
        layout->powerUpBoxPlaces.push_back(&go->transform());
        // The box is part of the arena: it rides the tile and is copied with the template.
        BuildPowerUpBox(&go->transform(), glm::vec3(0.f));
    }

    for (const ArenaTemplate::Decoration& decoration : arena.decorations) {
        GameObject* go = GameObject::Create(decoration.kind, parentFor(decoration.position, waterDecorations));
        PlaceAt(go, rootT, decoration.position, decoration.yaw);
        // The scale can sit on the object itself here, as there is no collider to distort, and the
        // pieces added below inherit it.
        go->transform().SetLocalScale(glm::vec3(decoration.scale));
        ArenaLook::DressDecoration(*go, decoration.kind);
        layout->decorations.push_back(&go->transform());
    }

    // The sea the arena stands in; karts splash and sink at its surface.
    const float waterHeight = GameInfoManager::instance ? GameInfoManager::instance->gameplayParams.waterHeight
                                                        : GameplayParams{}.waterHeight;
    ArenaLook::Sea(rootT, waterHeight);

    auto* stage = root->AddComponent<LevelStage>();
    // The list can be moved away only now: parentFor holds it by reference and reads it in the
    // loops above.
    stage->mapNodes = std::move(nodes);
    stage->bunzoSpawns = std::move(spawnPoints);
    return root;
}

std::vector<std::string> ArenaBuilder::RegisterArenaTemplates(const LevelProgression& progression) {
    // Every file is read before any is registered, so a bad one leaves no half-registered list.
    std::vector<std::pair<std::string, ArenaTemplate>> arenas;
    // A list with no level past the tutorial's slot skips the loop, and the function returns an
    // empty list.
    for (auto i = static_cast<std::size_t>(MatchState::kFirstArenaLevel); i < progression.levels.size(); ++i) {
        std::string path = "Levels/" + progression.levels[i].levelName;
        // Compares whole paths, so a repeated level is neither loaded nor registered again and
        // keeps its first position: Meadow, Harbor, Meadow gives two entries.
        const bool seen = std::any_of(arenas.begin(), arenas.end(), [&](const auto& a) { return a.first == path; });
        if (!seen) arenas.emplace_back(path, ArenaTemplate::Load(path));
    }
    std::vector<std::string> registered;
    for (auto& [path, arena] : arenas) {
        // The closure takes ownership of the parsed arena, so it doesn't depend on the local list
        // that dies with this function. It passes the arena on as const, which lets one
        // registration build any number of copies. Only the arena is moved from; `path` is still
        // needed on the next line.
        Engine::Templates::Register(path, [arena = std::move(arena)](Transform* parent) { return Build(arena, parent); });
        registered.push_back(path);
    }
    return registered;
}

std::vector<std::string> ArenaBuilder::RegisterArenaTemplates() {
    return RegisterArenaTemplates(LevelProgression::Load("LevelProgression"));
}

} // namespace Scrumble::Game
