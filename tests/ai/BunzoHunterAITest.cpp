// The hunting brain: its choices in small hand-made situations (a tile about to drop, a victim at
// the edge, a projectile lined up, a ram with the water behind it), its steering planner at an
// edge, and its difficulty knobs changing what happens over a few short seeded matches.
#include "tests/karts/KartFixture.h"

#include <fmt/format.h>

#include "ai/AIManager.h"
#include "ai/ArenaView.h"
#include "ai/BunzoHunterAI.h"
#include "ai/DrivePlanner.h"
#include "arena/StageNode.h"
#include "engine/FrameDriver.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "karts/BunzoAIController.h"

namespace KartTesting {
namespace {

using AI::BunzoAIInputData;
using AI::BunzoHunterAI;
using Intent = BunzoHunterAI::Intent;

// A brain that looks at every call and hunts whenever it may: the situation alone decides.
DifficultyParams Sharp() {
    DifficultyParams knobs;
    knobs.reactionDelay = 0.f;
    knobs.aimError = 0.f;
    knobs.lookAhead = 4.f;
    knobs.aggression = 1.f;
    knobs.powerUpDelay = 0.f;
    return knobs;
}

class HunterTest : public KartFixture {
protected:
    static BunzoAIInputData::BunzoAIData KartAt(std::int32_t id, const glm::vec3& ground, float heading,
                                                  const glm::vec3& velocity = glm::vec3(0.f)) {
        BunzoAIInputData::BunzoAIData kart;
        kart.bunzoId = id;
        kart.bunzoPosition = ground + glm::vec3(0.f, 2.4f, 0.f);
        kart.bunzoRotation = Engine::EulerToQuat({0.f, heading, 0.f});
        kart.bunzoVelocity = velocity;
        return kart;
    }
    static StageNode* Tile(LevelStage& stage, HexCoordinates c) {
        for (StageNode* node : stage.mapNodes) {
            if (node->coordinates == c) return node;
        }
        return nullptr;
    }
    // A row of floor tiles along +x, from column `from` to column `to`.
    static ArenaTemplate Row(int from, int to) {
        std::vector<HexCoordinates> tiles;
        for (int x = from; x <= to; ++x) tiles.push_back({x, 0});
        return Tiles(tiles);
    }
    static float Width() { return HexLayout::TileWidth(); }
};

TEST_F(HunterTest, NeverHeadsForAShakingTileAndLeavesTheOneItStandsOn) {
    // A row of seven tiles; the kart stands on the middle one, facing +x. The three tiles on its
    // right (+x) and its own have started to shake.
    LevelStage* stage = UseArena(Row(-3, 3));
    for (int x = 0; x <= 3; ++x) Tile(*stage, {x, 0})->isEnabled = false;

    BunzoHunterAI brain(Sharp());
    BunzoAIInputData input;
    input.currentBunzoAI = KartAt(1, glm::vec3(0.f), 90.f, {10.f, 0.f, 0.f});
    const auto output = brain.ProcessAI(input);
    EXPECT_EQ(brain.CurrentIntent(), Intent::Roam);
    // Its aim is a whole tile, on the side away from the crumbling ones, and it turns back to it.
    const StageNode* aimed = Tile(*stage, HexLayout::Nearest(brain.AimPoint()));
    ASSERT_NE(aimed, nullptr);
    EXPECT_TRUE(aimed->isEnabled);
    EXPECT_LT(brain.AimPoint().x, 0.f);
    EXPECT_NE(output.direction, 0);
}

TEST_F(HunterTest, PicksTheVictimByTheWaterAndComesAtItFromTheInlandSide) {
    // A wide arena; one kart stands in the middle, another one tile from the +x edge.
    UseArena(Hexagon(3));
    const glm::vec3 middle = HexLayout::Center({0, 0});
    const glm::vec3 edge = HexLayout::Center({3, 0});
    struct Case {
        const char* name;
        glm::vec3 hunter;
        bool rams; // already on the inland side, lined up: it goes straight for the victim
    };
    const Case cases[] = {
        {"inland of it, lined up", HexLayout::Center({1, 0}), true},
        {"along the edge from it, out of line", HexLayout::Center({3, -3}), false},
    };
    for (const Case& c : cases) {
        BunzoHunterAI brain(Sharp());
        BunzoAIInputData input;
        input.currentBunzoAI = KartAt(1, c.hunter, 90.f);
        input.otherBunzos = {KartAt(2, middle + glm::vec3(0.f, 0.f, 3.f), 0.f), KartAt(3, edge, 0.f)};
        brain.ProcessAI(input);
        EXPECT_EQ(brain.CurrentIntent(), Intent::Hunt) << c.name;
        EXPECT_EQ(brain.VictimId(), 3) << c.name;
        const glm::vec3 aim = brain.AimPoint();
        if (c.rams) {
            EXPECT_LT(glm::length(glm::vec2(aim.x - edge.x, aim.z - edge.z)), 1.f) << c.name;
        } else {
            // It comes round to the inland side of the victim (toward -x) first.
            EXPECT_LT(aim.x, edge.x - 2.f) << c.name;
        }
    }
}

// Hunters spread: a kart another one is closing on is left to it. And no hunt starts in the
// opening seconds of a match.
TEST_F(HunterTest, LeavesAVictimAnotherKartIsClosingOnAndWaitsOutTheOpening) {
    UseArena(Hexagon(3));
    const glm::vec3 edge = HexLayout::Center({3, 0});
    const glm::vec3 rival = HexLayout::Center({1, 0}); // two tiles inland of the victim
    struct Case {
        const char* name;
        glm::vec3 rivalVelocity;
        bool leftToTheRival;
    };
    for (const Case& c : {Case{"the other kart stands", glm::vec3(0.f), false},
                          Case{"the other kart closes on it", glm::vec3(8.f, 0.f, 0.f), true}}) {
        BunzoHunterAI brain(Sharp());
        BunzoAIInputData input;
        input.currentBunzoAI = KartAt(1, HexLayout::Center({-1, 0}), 90.f);
        input.otherBunzos = {KartAt(2, rival, 90.f, c.rivalVelocity), KartAt(3, edge, 0.f)};
        brain.ProcessAI(input);
        EXPECT_EQ(brain.VictimId() == 3, !c.leftToTheRival) << c.name;
    }

    DifficultyParams calm = Sharp();
    calm.openingCalm = 5.f;
    BunzoHunterAI brain(calm);
    BunzoAIInputData input;
    input.currentBunzoAI = KartAt(1, HexLayout::Center({1, 0}), 90.f);
    input.otherBunzos = {KartAt(3, edge, 0.f)};
    brain.ProcessAI(input);
    EXPECT_NE(brain.CurrentIntent(), Intent::Hunt);
    EXPECT_EQ(brain.VictimId(), -1);
}

TEST_F(HunterTest, AKartComingOnWithTheWaterBehindIsDodgedAndSetsOffAPowerUpInHand) {
    // The brain stands one tile from the +x edge; a kart comes at it from inland along +x.
    UseArena(Hexagon(3));
    const glm::vec3 own = HexLayout::Center({3, 0});
    for (const bool close : {false, true}) {
        BunzoHunterAI brain(Sharp());
        BunzoAIInputData input;
        input.currentBunzoAI = KartAt(1, own, 0.f);
        input.currentBunzoAI.powerUpType = Structs::PowerUpType::Jump;
        const float gap = close ? 5.f : 10.f;
        input.otherBunzos = {KartAt(2, own - glm::vec3(gap, 0.f, 0.f), 90.f, {10.f, 0.f, 0.f})};
        const auto output = brain.ProcessAI(input);
        EXPECT_EQ(brain.CurrentIntent(), Intent::Evade) << gap;
        // Out of the line it comes along (the x axis), not back toward it.
        EXPECT_GT(std::abs(brain.AimPoint().z - own.z), 4.f) << gap;
        EXPECT_EQ(output.usePowerUp, close) << gap;
    }
}

TEST_F(HunterTest, FiresAProjectileOnlyAtAKartLinedUpWithinRangeAndOnlyWhenItWantsAFight) {
    UseArena(Hexagon(4));
    struct Case {
        const char* name;
        glm::vec3 target;
        float aggression; // 0.5: not hunting yet, but takes its chances; 0: timid
        bool fires;
    };
    // The brain stands at the origin facing +z.
    const Case cases[] = {
        {"straight ahead", {0.f, 0.f, 18.f}, 0.5f, true},
        {"a little off the line", {1.5f, 0.f, 18.f}, 0.5f, true},
        {"well off to the side", {12.f, 0.f, 12.f}, 0.5f, false},
        {"behind", {0.f, 0.f, -15.f}, 0.5f, false},
        {"out of range", {0.f, 0.f, 40.f}, 0.5f, false},
        {"straight ahead, a timid brain", {0.f, 0.f, 18.f}, 0.f, false},
    };
    for (const Case& c : cases) {
        DifficultyParams knobs = Sharp();
        knobs.aggression = c.aggression;
        BunzoHunterAI brain(knobs);
        BunzoAIInputData input;
        input.currentBunzoAI = KartAt(1, glm::vec3(0.f), 0.f);
        input.currentBunzoAI.powerUpType = Structs::PowerUpType::Projectile;
        input.otherBunzos = {KartAt(2, c.target, 90.f)};
        EXPECT_EQ(brain.ProcessAI(input).usePowerUp, c.fires) << c.name;
        EXPECT_NE(brain.CurrentIntent(), Intent::Hunt) << c.name;
    }
}

TEST_F(HunterTest, APowerUpIsHeldForThePowerUpDelayFirst) {
    UseArena(Hexagon(3));
    DifficultyParams knobs = Sharp();
    knobs.powerUpDelay = 1.f;
    BunzoHunterAI brain(knobs);
    BunzoAIInputData input;
    input.currentBunzoAI = KartAt(1, glm::vec3(0.f), 0.f);
    input.currentBunzoAI.powerUpType = Structs::PowerUpType::Projectile;
    input.otherBunzos = {KartAt(2, {0.f, 0.f, 14.f}, 90.f)};
    // Frames of 0.02 s: lined up all along, it fires only once the second is over.
    int firstShot = -1;
    for (int frame = 0; frame < 80 && firstShot < 0; ++frame) {
        Steps(1);
        if (brain.ProcessAI(input).usePowerUp) firstShot = frame;
    }
    EXPECT_GE(firstShot, 49);
    EXPECT_LE(firstShot, 51);
}

TEST_F(HunterTest, ThePlannerTurnsBeforeTheEdgeItWouldReachAndKeepsStraightWithFloorAhead) {
    // The planner alone, on a wide arena: a kart at speed heading for the +x edge keeps straight
    // while the floor goes on, and turns before the edge even when it wants to go beyond it.
    LevelStage* stage = BuildArena(Hexagon(4));
    AI::ArenaView view;
    view.Build(stage->mapNodes);
    const AI::DrivePlanner planner(100.f, 6.f);
    const float edge = HexLayout::Center({4, 0}).x + HexLayout::TileWidth() * 0.5f;
    struct Case {
        const char* name;
        float x;    // where the kart is
        float aimX; // where it wants to go
        bool turns;
    };
    const Case cases[] = {
        {"far from the edge, aim short of it", -15.f, edge - 10.f, false},
        {"near the edge, aim beyond it", edge - 12.f, edge + 20.f, true},
    };
    for (const Case& c : cases) {
        AI::DrivePlanner::Kart kart;
        kart.position = {c.x, 0.f, 0.f};
        kart.heading = {1.f, 0.f, 0.f};
        kart.velocity = {10.f, 0.f, 0.f};
        kart.speed = 10.f;
        const auto choice = planner.Choose(view, kart, {c.aimX, 0.f, 0.f}, 1.3f, 1.3f);
        EXPECT_EQ(choice.direction != 0, c.turns) << c.name;
        EXPECT_TRUE(choice.safe) << c.name;
    }
}

TEST_F(HunterTest, AskedToKeepClearOfAKartThePlannerSteersRoundItAndOtherwiseDrivesOn) {
    LevelStage* stage = BuildArena(Hexagon(4));
    AI::ArenaView view;
    view.Build(stage->mapNodes);
    AI::DrivePlanner planner(100.f, 6.f);
    AI::DrivePlanner::Kart kart;
    kart.position = {-15.f, 0.f, 0.f};
    kart.heading = {1.f, 0.f, 0.f};
    kart.velocity = {10.f, 0.f, 0.f};
    const AI::DrivePlanner::Other standing[] = {{{-7.f, 0.f, 0.f}, glm::vec3(0.f)}};
    const glm::vec3 aim{10.f, 0.f, 0.f};
    EXPECT_EQ(planner.Choose(view, kart, aim, 1.3f, 1.3f).direction, 0);
    planner.KeepClearOf(standing, 6.f);
    const auto choice = planner.Choose(view, kart, aim, 1.3f, 1.3f);
    EXPECT_NE(choice.direction, 0);
    EXPECT_TRUE(choice.safe); // a kart in the way is a cost, the floor still holds
}

// ---- the difficulty knobs over a few short matches --------------------------------------------

class HunterDifficultyTest : public KartFixture {
protected:
    struct Outcome {
        int pushes = 0; // shoves by any kart's bumper
        int falls = 0;
    };
    // Four hunters on a 37-tile arena for `seconds`, tiles never dropping, at the given difficulty.
    Outcome Play(Difficulty difficulty, std::uint64_t seed, float seconds) {
        struct Watch {
            Outcome outcome;
            void Push(std::int32_t) { ++outcome.pushes; }
            void Fall(std::int32_t) { ++outcome.falls; }
        } watch;
        Engine::Random::SeedGlobal(seed);
        GameInfoManager::difficultyOverride = difficulty;
        Params().aiConfigurations.assign(4, {BunzoHunterAI::kClassName});
        ArenaTemplate arena = Hexagon(3);
        for (int i = 0; i < 5; ++i) {
            const float angle = 72.f * static_cast<float>(i);
            const glm::vec3 place = Engine::EulerToQuat({0.f, angle, 0.f}) * glm::vec3(0.f, 0.f, 12.f);
            arena.spawnPoints.push_back({place + glm::vec3(0.f, 2.5f, 0.f), angle + 90.f});
        }
        LevelStage* stage = BuildArena(arena);
        SetCurrentStage(stage);
        auto* manager = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
        director->aiManager = manager;
        manager->Setup();
        manager->LocateAIs(stage->bunzoSpawns);
        SetState(Structs::GameState::Game);
        EventsManager::OnPlayerPush.Subscribe(&watch, &Watch::Push);
        EventsManager::OnPlayerFall.Subscribe(&watch, &Watch::Fall);
        Engine::FrameDriver driver(*world);
        const int frames = static_cast<int>(seconds / Engine::FrameDriver::kHeadlessFrame);
        for (int frame = 0; frame < frames; ++frame) driver.Step();
        EventsManager::OnPlayerPush.Unsubscribe(&watch, &Watch::Push);
        EventsManager::OnPlayerFall.Unsubscribe(&watch, &Watch::Fall);
        GameInfoManager::difficultyOverride.reset();
        // Clear the scene for the next run: no karts, no arena, no manager.
        Params().aiConfigurations.clear();
        manager->Setup();
        Engine::GameObject::Destroy(manager->gameObject());
        Engine::GameObject::Destroy(stage->gameObject());
        driver.Step();
        return watch.outcome;
    }
};

TEST_F(HunterDifficultyTest, HardOpponentsShoveMoreThanEasyOnes) {
    Engine::Log::SetConsole(false);
    Outcome easy, hard;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        const Outcome e = Play(Difficulty::Easy, seed, 20.f);
        const Outcome h = Play(Difficulty::Hard, seed, 20.f);
        easy.pushes += e.pushes;
        easy.falls += e.falls;
        hard.pushes += h.pushes;
        hard.falls += h.falls;
    }
    Engine::Log::SetConsole(true);
    EXPECT_GT(hard.pushes, 2 * easy.pushes + 2) << fmt::format("pushes easy {} hard {}", easy.pushes, hard.pushes);
    EXPECT_GT(hard.falls, easy.falls) << fmt::format("falls easy {} hard {}", easy.falls, hard.falls);
}

} // namespace
} // namespace KartTesting
