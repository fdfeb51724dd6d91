// The roaming brain: steering at its target tile, keeping to the floor, turning away from obstacles,
// and drawing targets. The brain is asked directly with a snapshot; the arena answers its probes.
#include "tests/karts/KartFixture.h"

#include "core/CollisionLayers.h"
#include "ai/BunzoBasicAI.h"
#include "ai/BunzoDumbAI.h"
#include "arena/StageNode.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/SphereCollider.h"
#include "karts/KartMath.h"

#include <set>

namespace KartTesting {
namespace {

using AI::BunzoAIInputData;
using AI::BunzoAIOutputData;

// The basic brain with its target in the test's hands.
class SteeredBasicAI : public AI::BunzoBasicAI {
public:
    void SetTarget(std::int32_t index) { mapTargetIndex = index; }
};

class BrainBasicTest : public KartFixture {
protected:
    // The kart as the brain sees it: its centre over ground height 0, heading in degrees.
    static BunzoAIInputData At(const glm::vec3& ground, float heading) {
        BunzoAIInputData input;
        input.currentBunzoAI.bunzoId = 1;
        input.currentBunzoAI.bunzoPosition = ground + glm::vec3(0.f, 2.4f, 0.f);
        input.currentBunzoAI.bunzoRotation = Engine::EulerToQuat({0.f, heading, 0.f});
        return input;
    }
    static std::int32_t IndexOf(const LevelStage& stage, HexCoordinates c) {
        for (std::size_t i = 0; i < stage.mapNodes.size(); ++i) {
            if (stage.mapNodes[i]->coordinates.X() == c.X() && stage.mapNodes[i]->coordinates.Z() == c.Z()) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }
    static void Rock(const glm::vec3& centre, float radius) {
        Engine::GameObject* rock = Engine::GameObject::Create("Rock");
        rock->SetLayer(CollisionLayers::kObstacle);
        rock->transform().SetPosition(centre);
        rock->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
    }
    // Floor tiles stay solid but are no target: only `target` is left to head for.
    static void OnlyTarget(LevelStage& stage, std::int32_t target) {
        for (std::size_t i = 0; i < stage.mapNodes.size(); ++i) {
            stage.mapNodes[i]->isEnabled = static_cast<std::int32_t>(i) == target;
        }
    }
};

TEST_F(BrainBasicTest, SteersAtItsTargetWithADeadBandAroundStraightAhead) {
    struct Case {
        const char* name;
        HexCoordinates target;
        float heading;
        std::int32_t direction;
    };
    const Case cases[] = {
        {"right", {2, 0}, 0.f, 1},
        {"left", {-2, 0}, 0.f, -1},
        {"straight ahead", {-1, 2}, 0.f, 0},
        {"just inside the dead band", {-1, 2}, -2.f, 0},
        {"just outside the dead band", {-1, 2}, -5.f, 1},
        // In line behind the cross product vanishes too: the band holds it on its course.
        {"right behind", {1, -2}, 0.f, 0},
        {"behind, just off the line", {1, -2}, 2.f, 0},
        {"behind, outside the band", {1, -2}, 5.f, 1},
        {"facing -z, ahead on its left", {2, -2}, 180.f, -1}, // its right is -x, the tile is at x > 0
    };
    LevelStage* stage = UseArena(Hexagon(3));
    for (const Case& c : cases) {
        SteeredBasicAI brain;
        brain.SetTarget(IndexOf(*stage, c.target));
        const BunzoAIOutputData output = brain.ProcessAI(At(glm::vec3(0.f), c.heading));
        EXPECT_EQ(brain.MapTargetIndex(), IndexOf(*stage, c.target)) << c.name;
        EXPECT_EQ(output, (BunzoAIOutputData{c.direction, true})) << c.name;
    }
}

TEST_F(BrainBasicTest, KeepsAFarEnabledTargetAndDrawsAnotherWhenItIsReachedOrCrumbles) {
    LevelStage* stage = UseArena(Hexagon(3));
    AI::BunzoBasicAI brain;
    const BunzoAIInputData input = At(HexLayout::Center({3, 0}), 0.f);
    brain.ProcessAI(input);
    const std::int32_t first = brain.MapTargetIndex();
    ASSERT_GE(first, 0);
    EXPECT_EQ(brain.UpdateNumber(), 1u);
    EXPECT_EQ(brain.BunzoTargetIndex(), -1);

    // Standing on the target: a new draw every decision (which may give the same tile again).
    SteeredBasicAI standing;
    const std::int32_t under = IndexOf(*stage, {0, 0});
    std::set<std::int32_t> drawn;
    for (int i = 0; i < 20; ++i) {
        standing.SetTarget(under);
        standing.ProcessAI(At(glm::vec3(0.f, 0.f, 2.5f), 0.f)); // 2.5 away: within sqrt(7.5)
        drawn.insert(standing.MapTargetIndex());
    }
    EXPECT_GT(drawn.size(), 5u);

    // Far away and enabled: kept.
    SteeredBasicAI far;
    far.SetTarget(under);
    far.ProcessAI(At(glm::vec3(0.f, 0.f, 2.8f), 0.f)); // just beyond sqrt(7.5)
    EXPECT_EQ(far.MapTargetIndex(), under);

    // Crumbled: replaced by an enabled tile.
    const std::int32_t last = IndexOf(*stage, {-3, 3});
    OnlyTarget(*stage, last);
    far.ProcessAI(At(glm::vec3(0.f, 0.f, 2.8f), 0.f));
    EXPECT_EQ(far.MapTargetIndex(), last);

    // Nothing left: no target, and the answer is None.
    stage->mapNodes[static_cast<std::size_t>(last)]->isEnabled = false;
    EXPECT_EQ(far.ProcessAI(At(glm::vec3(0.f), 0.f)), BunzoAIOutputData::None);
    EXPECT_EQ(far.MapTargetIndex(), -1);
}

TEST_F(BrainBasicTest, WithNoStraightWayItTurnsTowardTheFirstSideWithFloor) {
    // The kart stands at the origin facing +x; its target is a tile whose floor is gone from under
    // it (its collider is off), so it never goes straight at it and keeps to the floor instead. Floor tiles 15 units away at the
    // given angles (positive: to the right, which is toward -z when facing +x).
    struct Case {
        const char* name;
        std::vector<float> floorAngles;
        std::int32_t direction;
    };
    const Case cases[] = {
        {"floor straight ahead", {0.f}, 0},
        {"floor nearer the right", {60.f, -100.f}, 1},
        {"floor nearer the left", {100.f, -60.f}, -1},
        {"floor at equal angles: right first", {80.f, -80.f}, 1},
        {"no floor anywhere", {}, 0},
    };
    const glm::vec3 facing{1.f, 0.f, 0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HexCoordinates> floor;
        for (float angle : c.floorAngles) {
            const glm::vec3 point = KartMath::RotateAbout(facing * 15.f, angle, {0.f, 1.f, 0.f});
            floor.push_back(HexLayout::Nearest(point));
        }
        // A tile straight ahead, beyond the look-ahead, with no floor to find.
        Engine::GameObject* arena = nullptr;
        {
            LevelStage* stage = UseArena(Tiles(floor, {HexLayout::Nearest(facing * 40.f)}));
            arena = stage->gameObject();
            OnlyTarget(*stage, static_cast<std::int32_t>(stage->mapNodes.size()) - 1);
            stage->mapNodes.back()->gameObject()->GetComponent<Engine::HexPrismCollider>()->SetEnabled(false);
        }
        AI::BunzoBasicAI brain;
        EXPECT_EQ(brain.ProcessAI(At(glm::vec3(0.f), 90.f)), (BunzoAIOutputData{c.direction, true}));
        Engine::GameObject::Destroy(arena);
        Steps(1);
    }
}

TEST_F(BrainBasicTest, AHillTileIsFloorToo) {
    // A hill target straight ahead, and floor off to the left: the brain drives at the hill.
    const glm::vec3 facing{1.f, 0.f, 0.f};
    LevelStage* stage = UseArena(Tiles({HexLayout::Nearest(KartMath::RotateAbout(facing * 15.f, -60.f, {0, 1, 0}))},
                                       {HexLayout::Nearest(facing * 15.f)}));
    OnlyTarget(*stage, 1); // the hill
    AI::BunzoBasicAI brain;
    EXPECT_EQ(brain.ProcessAI(At(glm::vec3(0.f), 90.f)).direction, 0);
}

TEST_F(BrainBasicTest, AnObstacleOnTheWayTurnsItRightAndOneBesideItDoesNot) {
    LevelStage* stage = UseArena(Hexagon(3));
    const std::int32_t ahead = IndexOf(*stage, {-1, 2}); // 12 units straight ahead (+z)
    const glm::vec3 kart = glm::vec3(0.f, 2.4f, 0.f);

    // Beside the kart, touching its overlap sphere: blocked, but no sweep finds it (a cast ignores
    // what it starts in), so the kart goes straight.
    Rock(kart + glm::vec3(1.8f, 0.f, 0.f), 0.5f);
    SteeredBasicAI beside;
    beside.SetTarget(ahead);
    EXPECT_EQ(beside.ProcessAI(At(glm::vec3(0.f), 0.f)), (BunzoAIOutputData{0, true}));

    // On the way to the target: it turns right, whichever side the rock is on.
    for (float x : {-1.f, 1.f}) {
        Rock(kart + glm::vec3(x, 0.f, 7.f), 1.f);
        SteeredBasicAI blocked;
        blocked.SetTarget(ahead);
        EXPECT_EQ(blocked.ProcessAI(At(glm::vec3(0.f, 0.f, 0.f), 0.f)).direction, 1) << x;
    }
}

TEST(BrainDumbTest, AlwaysCirclesRightAndAsksForItsPowerUp) {
    Engine::World world; // no arena at all
    AI::BunzoDumbAI brain;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(brain.ProcessAI({}), (BunzoAIOutputData{1, true}));
    EXPECT_EQ(brain.MapTargetIndex(), 0);
    EXPECT_EQ(brain.BunzoTargetIndex(), -1);
    EXPECT_EQ(brain.UpdateNumber(), 3u);
    EXPECT_EQ(brain.AIName(), std::nullopt);
}

} // namespace
} // namespace KartTesting
