// ArenaGrid: the floor read from the grid agrees with the physics world's downward ray over random
// points and reaches on an arena with hills, shaking, dropping and gone tiles; its whole-floor reach
// and distance to the nearest hole agree with rays asked point by point.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "arena/ArenaBuilder.h"
#include "arena/ArenaGrid.h"
#include "arena/HexLayout.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "core/CollisionLayers.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::uint32_t kFloorMask = CollisionLayers::kGroundMask;
const glm::vec3 kDown{0.f, -1.f, 0.f};

// A hexagonal arena of the given radius; every third tile of the outer half is a hill.
ArenaTemplate HexArena(int radius) {
    Json tiles = Json::array();
    int n = 0;
    for (int q = -radius; q <= radius; ++q) {
        for (int r = -radius; r <= radius; ++r) {
            const int distance = HexCoordinates(q, r).GetDistance({0, 0});
            if (distance > radius) continue;
            const bool hill = distance * 2 > radius && n++ % 3 == 0;
            tiles.push_back({{"q", q}, {"r", r}, {"kind", hill ? "hill" : "floor"}});
        }
    }
    Json arena = {{"description", "a hexagon with hills"},
                  {"tiles", tiles},
                  {"obstacles", Json::array()},
                  {"spawnPoints", Json::array({{{"position", {0, 2.5, 0}}, {"heading", 0}}})},
                  {"powerUpBoxPlaces", Json::array()},
                  {"decorations", Json::array()}};
    return ArenaTemplate::Parse("Grid.json", arena, "Grid");
}

class ArenaGridTest : public TestSupport::GameTest {
protected:
    ArenaGridTest() {
        Engine::Random::SeedGlobal(11);
        info = Engine::GameObject::Create("Info")->AddComponent<GameInfoManager>();
        info->gameplayParams.shakeTime = 0.6f;
        stage = ArenaBuilder::Build(HexArena(4))->GetComponent<LevelStage>();
        stage->Setup();
    }

    // Tiles in every state: some start to go and are caught shaking, some dropping, some gone.
    void BreakSome(std::mt19937& random) {
        std::uniform_int_distribution<std::size_t> pick(0, stage->mapNodes.size() - 1);
        for (int i = 0; i < 6; ++i) stage->mapNodes[pick(random)]->Disable();
        for (int frame = 0; frame < 50; ++frame) driver.Step(); // shaken into the drop
        for (int i = 0; i < 6; ++i) stage->mapNodes[pick(random)]->Disable();
        for (int frame = 0; frame < 12; ++frame) driver.Step(); // mid-shake
        for (int i = 0; i < 3; ++i) stage->mapNodes[pick(random)]->gameObject()->SetActive(false);
    }

    // Whether the physics world sees a whole tile under the point: a ray from high above meets an
    // enabled tile's prism.
    bool PhysicsWhole(const glm::vec3& point) const {
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast({point.x, 20.f, point.z}, kDown, hit, 40.f, kFloorMask)) return false;
        const auto* node = hit.collider->gameObject()->GetComponent<StageNode>();
        return node && node->isEnabled;
    }

    GameInfoManager* info = nullptr;
    LevelStage* stage = nullptr;
};

TEST_F(ArenaGridTest, GroundBelowIsThePhysicsRayOverRandomPointsReachesAndTileStates) {
    std::mt19937 random(5);
    ASSERT_TRUE(stage->Grid().Ready());
    std::uniform_real_distribution<float> across(-34.f, 34.f), height(-3.f, 5.f), reach(0.2f, 8.f);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 4000; ++i) {
            const glm::vec3 origin(across(random), height(random), across(random));
            const float maxDistance = reach(random);
            Engine::RaycastHit grid, physics;
            const bool fromGrid = stage->Grid().GroundBelow(origin, maxDistance, kFloorMask, grid);
            const bool fromPhysics = Engine::Physics::Raycast(origin, kDown, physics, maxDistance, kFloorMask);
            ASSERT_EQ(fromGrid, fromPhysics) << origin.x << ", " << origin.y << ", " << origin.z << " within " << maxDistance;
            if (!fromGrid) continue;
            ASSERT_EQ(grid.collider, physics.collider);
            ASSERT_EQ(grid.distance, physics.distance);
            ASSERT_EQ(grid.normal, physics.normal);
            ASSERT_EQ(grid.point, physics.point);
        }
        // Along the tiles' shared sides and corners, where a shaking neighbour leans over.
        for (const StageNode* node : stage->mapNodes) {
            const glm::vec3 centre = HexLayout::Center(node->coordinates);
            for (int corner = 0; corner < 12; ++corner) {
                const float angle = glm::radians(15.f + 30.f * static_cast<float>(corner));
                const float radius = corner % 2 ? HexLayout::kTileRadius : HexLayout::TileWidth() * 0.5f;
                const glm::vec3 origin = centre + glm::vec3(std::cos(angle) * radius, 2.f, std::sin(angle) * radius);
                Engine::RaycastHit grid, physics;
                const bool fromGrid = stage->Grid().GroundBelow(origin, 3.f, kFloorMask, grid);
                ASSERT_EQ(fromGrid, Engine::Physics::Raycast(origin, kDown, physics, 3.f, kFloorMask));
                if (fromGrid) {
                    ASSERT_EQ(grid.collider, physics.collider);
                }
            }
        }
        BreakSome(random);
    }
    // A mask without the hills sees through them, as the physics ray does.
    const std::uint32_t flatOnly = CollisionLayers::Mask(CollisionLayers::kFloor);
    for (const StageNode* node : stage->mapNodes) {
        const glm::vec3 origin = HexLayout::Center(node->coordinates) + glm::vec3(0.3f, 3.f, -0.2f);
        Engine::RaycastHit grid, physics;
        ASSERT_EQ(stage->Grid().GroundBelow(origin, 6.f, flatOnly, grid),
                  Engine::Physics::Raycast(origin, kDown, physics, 6.f, flatOnly));
    }
}

TEST_F(ArenaGridTest, WholeFloorReachAndNearestHoleAgreeWithRaysPointByPoint) {
    std::mt19937 random(8);
    std::uniform_int_distribution<std::size_t> pick(0, stage->mapNodes.size() - 1);
    // Holes that are gone for good: a shaking tile may lean over a whole neighbour's cell.
    for (int i = 0; i < 8; ++i) {
        StageNode* node = stage->mapNodes[pick(random)];
        node->isEnabled = false;
        node->gameObject()->SetActive(false);
    }
    std::uniform_real_distribution<float> across(-30.f, 30.f), turn(0.f, 6.2831853f);
    constexpr float kStep = 1.5f;
    int holesMet = 0;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 from(across(random), 0.f, across(random));
        const float angle = turn(random);
        const glm::vec3 direction(std::cos(angle), 0.f, std::sin(angle));
        const float clear = stage->Grid().ClearLength(from, direction, 30.f, kStep);
        float expected = 30.f;
        for (float d = kStep; d <= 30.f; d += kStep) {
            if (!PhysicsWhole(from + direction * d)) {
                expected = d - kStep;
                break;
            }
        }
        ASSERT_EQ(clear, expected) << from.x << ", " << from.z << " toward " << angle;

        if (i >= 120) continue; // the hole's check below asks a thousand rays a point
        const float hole = stage->Grid().DistanceToHole(from, 12.f);
        if (!PhysicsWhole(from)) {
            ASSERT_EQ(hole, 0.f);
            continue;
        }
        // Everything nearer than the hole is whole floor, and just beyond it, in some direction, is not.
        bool beyond = false;
        for (int k = 0; k < 720; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 720.f;
            const glm::vec3 out(std::cos(a), 0.f, std::sin(a));
            if (k % 4 == 0) {
                for (float f : {0.3f, 0.7f, 0.97f}) ASSERT_TRUE(PhysicsWhole(from + out * (hole * f - 0.02f)));
            }
            beyond = beyond || !PhysicsWhole(from + out * (hole + 0.1f));
        }
        if (hole < 12.f) {
            ASSERT_TRUE(beyond) << from.x << ", " << from.z << ": " << hole;
            ++holesMet;
        }
    }
    EXPECT_GT(holesMet, 30);
}

TEST_F(ArenaGridTest, TilesOffTheirGridPlaceLeaveTheFloorToThePhysicsWorld) {
    ArenaGrid grid;
    grid.Build({});
    EXPECT_FALSE(grid.Ready());
    Engine::RaycastHit hit;
    EXPECT_FALSE(grid.GroundBelow({0.f, 2.f, 0.f}, 5.f, kFloorMask, hit));
    stage->mapNodes[3]->transform().SetLocalPosition(HexLayout::Center(stage->mapNodes[3]->coordinates) +
                                                      glm::vec3(1.f, 0.f, 0.f));
    grid.Build(stage->mapNodes);
    EXPECT_FALSE(grid.Ready());
    EXPECT_FALSE(grid.GroundBelow(HexLayout::Center(stage->mapNodes[0]->coordinates) + glm::vec3(0.f, 2.f, 0.f), 5.f,
                                  kFloorMask, hit));
    // The cells are still laid out for a driver's reading of the arena.
    EXPECT_EQ(grid.TileAt(HexLayout::Center(stage->mapNodes[5]->coordinates)), 5);
}

} // namespace
