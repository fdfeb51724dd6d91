// ArenaBuilder: the hierarchy an arena file becomes, its colliders where karts and brains look for
// them, and copies from the registered template that point into themselves.
#include <gtest/gtest.h>

#include "arena/ArenaBuilder.h"
#include "arena/ArenaLayout.h"
#include "arena/HexLayout.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "core/CollisionLayers.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "look/ParticleLooks.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;
using Json = nlohmann::ordered_json;

namespace {

// Covers both kFloor and kHillFloor: the ray test below gets hits on each through this one mask.
constexpr std::uint32_t kFloorMask = CollisionLayers::kGroundMask;

// Every test builds its hierarchy from the same small parsed arena, held by the fixture. Build
// returns the root, whose LevelStage lists tiles and spawns and whose ArenaLayout lists obstacles,
// box places and decorations. The tests follow those pointers and compare them with parents,
// positions and colliders in the tree.
class ArenaBuilderTest : public TestSupport::GameTest {
protected:
    // Neighbouring tiles with a circumradius of 4 lie sqrt(3) * 4 = 6.93 apart, so the tile
    // centres are at x = 0, 6.93 and 13.86. The rock and the box place therefore fall on the
    // middle tile and the flower on the first. The post and the buoy, at z = 12 and -12, are
    // beyond the tiles, which reach at most 4 from their centres.
    ArenaBuilderTest() {
        arena = ArenaTemplate::Parse("Test.json", Json::parse(R"({
          "description": "three tiles in a row, a hill at the end",
          "tiles": [ { "q": 0, "r": 0, "kind": "floor" }, { "q": 1, "r": 0, "kind": "floor" },
                     { "q": 2, "r": 0, "kind": "hill" } ],
          "obstacles": [ { "kind": "rock", "position": [6.93, 0, 1], "size": [2, 2, 2], "yaw": 0 },
                         { "kind": "post", "position": [0, -4, 12], "size": [1, 8, 1], "yaw": 30 } ],
          "spawnPoints": [ { "position": [0, 2.5, 0], "heading": 90 }, { "position": [13.86, 3, 0], "heading": -90 } ],
          "powerUpBoxPlaces": [ { "position": [6.93, 0, -2] } ],
          "decorations": [ { "kind": "flower", "position": [1, 0, 1], "yaw": 0, "scale": 2 },
                           { "kind": "buoy", "position": [0, -1.5, -12], "yaw": 0, "scale": 1 } ]
        })"), "Test");
    }
    static Engine::Transform* Find(Engine::GameObject* root, const char* path) { return root->transform().Find(path); }

    ArenaTemplate arena;
};

TEST_F(ArenaBuilderTest, TilesBecomeStageNodesWithModelDustAndAPrismOnTheirLayer) {
    Engine::GameObject* root = ArenaBuilder::Build(arena);
    auto* stage = root->GetComponent<LevelStage>();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->mapNodes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        StageNode* node = stage->mapNodes[i];
        // Only the last tile in the file is a hill; its layer and its ground height differ from
        // those of the other two.
        const bool hill = i == 2;
        EXPECT_EQ(node->coordinates, HexCoordinates(static_cast<int>(i), 0)); // file order
        EXPECT_EQ(node->gameObject()->Layer(), hill ? CollisionLayers::kHillFloor : CollisionLayers::kFloor);
        EXPECT_EQ(node->transform().Position(), HexLayout::Center(node->coordinates));
        auto* prism = node->GetComponent<Engine::HexPrismCollider>();
        ASSERT_NE(prism, nullptr);
        EXPECT_FLOAT_EQ(prism->Circumradius(), 4.f);
        EXPECT_FLOAT_EQ(prism->Height(), 2.f);
        // The prism is 2 high, so its centre sits 1 below the ground: at y = -1 for a floor tile
        // and at -0.5 for a hill, whose top is at 0.5.
        EXPECT_FLOAT_EQ(prism->Center().y + prism->Height() / 2, hill ? 0.5f : 0.f); // the top is the ground
        EXPECT_EQ(node->model->gameObject()->Name(), "model");
        EXPECT_EQ(node->model->Parent(), &node->transform());
        // mr must be the renderer on this node's own model child; the check compares pointers, so
        // an equal renderer elsewhere would not do.
        EXPECT_EQ(node->mr, node->model->gameObject()->GetComponent<Engine::MeshRenderer>());
        ASSERT_NE(node->dirtVFX, nullptr);
        // The seed salt serves as the mark by which the dust look is recognised.
        EXPECT_EQ(node->dirtVFX->seedSalt, Look::ParticleLooks::Of(Look::ParticleLook::Dust).seedSalt) << "the dust look";
    }
}

TEST_F(ArenaBuilderTest, ThingsOnATileRideOnItAndTheRestStandsInTheWater) {
    Engine::GameObject* root = ArenaBuilder::Build(arena);
    auto* stage = root->GetComponent<LevelStage>();
    auto* layout = root->GetComponent<ArenaLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->arenaName, "Test");
    // File order makes index 1 the tile at q = 1, which carries the rock and the box place.
    Engine::Transform* middle = &stage->mapNodes[1]->transform();

    ASSERT_EQ(layout->obstacles.size(), 2u);
    Engine::GameObject* rock = layout->obstacles[0];
    EXPECT_EQ(rock->Name(), "rock");
    EXPECT_EQ(rock->Layer(), CollisionLayers::kObstacle);
    EXPECT_EQ(rock->transform().Parent(), middle);
    ASSERT_NE(rock->GetComponent<Engine::SphereCollider>(), nullptr);
    // A size of 2 gives a radius of 1. The position in the file is the foot of the rock, so its
    // centre lies one radius higher, at y = 1.
    EXPECT_FLOAT_EQ(rock->GetComponent<Engine::SphereCollider>()->Radius(), 1.f);
    EXPECT_NEAR(glm::distance(rock->GetComponent<Engine::Collider>()->WorldCenter(), glm::vec3(6.93f, 1.f, 1.f)), 0.f, 1e-4f);
    Engine::GameObject* post = layout->obstacles[1];
    // With no tile beneath it, the post hangs under the shared "Obstacles" node and so does not
    // move with any tile.
    EXPECT_EQ(post->transform().Parent(), Find(root, "Obstacles"));
    EXPECT_EQ(post->GetComponent<Engine::BoxCollider>()->Size(), glm::vec3(1, 8, 1));
    // The size is applied twice, to the collider and to the model's scale. Both must change
    // together, or the visible post and the solid one drift apart.
    EXPECT_EQ(post->transform().Find("model")->LocalScale(), glm::vec3(1, 8, 1));

    ASSERT_EQ(layout->powerUpBoxPlaces.size(), 1u);
    Engine::Transform* place = layout->powerUpBoxPlaces[0];
    EXPECT_EQ(place->gameObject()->Name(), ArenaBuilder::kBoxPlaceName);
    EXPECT_EQ(place->Parent(), middle);
    // The place is a child of the tile but is compared in world space, so the builder must turn
    // the file's position into one relative to the tile.
    EXPECT_NEAR(glm::distance(place->Position(), glm::vec3(6.93f, 0.f, -2.f)), 0.f, 1e-4f);

    ASSERT_EQ(stage->bunzoSpawns.size(), 2u);
    EXPECT_NEAR(glm::distance(stage->bunzoSpawns[1]->Position(), glm::vec3(13.86f, 3.f, 0.f)), 0.f, 1e-4f);
    // Headings turn from +z towards +x: 90 faces (1, 0, 0) and -90 faces (-1, 0, 0).
    EXPECT_NEAR(glm::distance(stage->bunzoSpawns[0]->Forward(), glm::vec3(1, 0, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(stage->bunzoSpawns[1]->Forward(), glm::vec3(-1, 0, 0)), 0.f, 1e-4f);

    ASSERT_EQ(layout->decorations.size(), 2u);
    EXPECT_EQ(layout->decorations[0]->gameObject()->Name(), "flower");
    EXPECT_EQ(layout->decorations[0]->Parent(), &stage->mapNodes[0]->transform());
    EXPECT_EQ(layout->decorations[0]->LocalScale(), glm::vec3(2.f));
    EXPECT_EQ(layout->decorations[1]->Parent(), Find(root, "Decorations"));
    // Decorations are for show only; a collider on one would get in the way of rays and karts.
    for (Engine::Transform* d : layout->decorations) EXPECT_EQ(d->gameObject()->GetComponent<Engine::Collider>(), nullptr);
}

TEST_F(ArenaBuilderTest, KartRaysFindTheGroundAtTheTopAndLoseItWhenTheTileHasDropped) {
    // The shake time is set before the stage is set up, and is short against the 2.5 seconds the
    // test later gives the tile to drop.
    Engine::GameObject::Create("Info")->AddComponent<GameInfoManager>()->gameplayParams.shakeTime = 0.2f;
    Engine::GameObject* root = ArenaBuilder::Build(arena);
    auto* stage = root->GetComponent<LevelStage>();
    stage->Setup();
    Engine::RaycastHit hit;
    // The ray runs from y = 5 down to -5, so it has room to pass the ground at 0 and would also
    // meet a surface somewhat too low. The point check then catches a wrong height.
    ASSERT_TRUE(Engine::Physics::Raycast({0.f, 5.f, 1.f}, {0, -1, 0}, hit, 10.f, kFloorMask));
    // The small tolerance still tells a floor top at 0 from a hill top at 0.5.
    EXPECT_NEAR(hit.point.y, 0.f, 0.05f);
    EXPECT_EQ(hit.collider->Layer(), CollisionLayers::kFloor);
    ASSERT_TRUE(Engine::Physics::Raycast({13.86f, 5.f, 0.f}, {0, -1, 0}, hit, 10.f, kFloorMask));
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    EXPECT_EQ(hit.collider->Layer(), CollisionLayers::kHillFloor);
    // This ray also runs through the post at z = 12. It must still miss, because obstacles are not
    // in the ground mask.
    EXPECT_FALSE(Engine::Physics::Raycast({0.f, 5.f, 12.f}, {0, -1, 0}, 10.f, kFloorMask)); // water
    // The rock on the middle tile stands in the way of a sphere cast at kart height, on layer 10 only.
    EXPECT_TRUE(Engine::Physics::SphereCast({0.f, 1.f, 1.f}, 0.5f, {1, 0, 0}, hit, 15.f, CollisionLayers::kObstacleMask));

    // The ray after the wait is the one that hit this tile above, so a miss now can only come from
    // the tile having gone.
    stage->mapNodes[0]->Disable();
    driver.RunSeconds(2.5);
    EXPECT_FALSE(Engine::Physics::Raycast({0.f, 5.f, 1.f}, {0, -1, 0}, 10.f, kFloorMask));
}

TEST_F(ArenaBuilderTest, CopiesFromTheTemplatePointIntoThemselves) {
    // The function captures the fixture and reads its arena, so the registration must not outlive
    // the test. It is removed as soon as both copies exist.
    Engine::Templates::Register("Levels/BuilderTest", [this](Engine::Transform* parent) {
        return ArenaBuilder::Build(arena, parent);
    });
    Engine::GameObject* scene = Engine::GameObject::Create("Game Scene");
    Engine::GameObject* a = world->InstantiateTemplate("Levels/BuilderTest", &scene->transform());
    Engine::GameObject* b = world->InstantiateTemplate("Levels/BuilderTest", &scene->transform());
    Engine::Templates::Unregister("Levels/BuilderTest");
    for (Engine::GameObject* copy : {a, b}) {
        EXPECT_EQ(copy->transform().Parent(), &scene->transform());
        auto* stage = copy->GetComponent<LevelStage>();
        auto* layout = copy->GetComponent<ArenaLayout>();
        // A pointer carried over unchanged would still lead into another hierarchy, and dropping
        // or hiding a tile in one copy would then touch the other. Hence each reference is checked
        // against its own root, and those of a node against that node.
        for (StageNode* node : stage->mapNodes) {
            EXPECT_TRUE(node->transform().IsChildOf(&copy->transform()));
            EXPECT_TRUE(node->model->IsChildOf(&node->transform()));
            EXPECT_TRUE(node->mr->transform().IsChildOf(&node->transform()));
            EXPECT_TRUE(node->dirtVFX->transform().IsChildOf(&node->transform()));
        }
        for (Engine::Transform* spawn : stage->bunzoSpawns) EXPECT_TRUE(spawn->IsChildOf(&copy->transform()));
        for (Engine::Transform* place : layout->powerUpBoxPlaces) EXPECT_TRUE(place->IsChildOf(&copy->transform()));
        for (Engine::GameObject* o : layout->obstacles) EXPECT_TRUE(o->transform().IsChildOf(&copy->transform()));
        for (Engine::Transform* d : layout->decorations) EXPECT_TRUE(d->IsChildOf(&copy->transform()));
    }
    // Being inside its own root is checked per copy; this confirms that the two copies do not
    // share their first tile.
    EXPECT_NE(a->GetComponent<LevelStage>()->mapNodes[0], b->GetComponent<LevelStage>()->mapNodes[0]);
}

} // namespace
