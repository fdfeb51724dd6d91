// LevelStage: the crumbling clock (only in Game, paused otherwise, reset by Setup), the ring-by-ring
// drop towards the centre, its fairness, its end, and the neighbour queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "arena/HexLayout.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;
using State = Structs::GameState;

namespace {

// Walks the square of q and r and keeps what lies within the radius. Radius 2 tries 25 pairs and
// keeps 19; radius 1 keeps 7. The tests' counts rest on these sizes, and the q-then-r order
// becomes the order of mapNodes.
std::vector<HexCoordinates> Hexagon(int radius) {
    std::vector<HexCoordinates> out;
    for (int q = -radius; q <= radius; ++q)
        for (int r = -radius; r <= radius; ++r)
            if (HexCoordinates(q, r).GetDistance({0, 0}) <= radius) out.emplace_back(q, r);
    return out;
}

class LevelStageTest : public TestSupport::GameTest {
protected:
    LevelStageTest() {
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); // relays frames to the hub
        info = Engine::GameObject::Create("Info")->AddComponent<GameInfoManager>();
        // The interval between drops. A test that wants another one sets it before calling Setup,
        // which puts the clock at the full interval.
        info->gameplayParams.destroyTimer = 0.5f;
        info->gameplayParams.shakeTime = 0.2f;
        director = Engine::GameObject::Create("Director")->AddComponent<GameDirector>();
    }
    // Builds bare tiles without renderer or dust and returns the stage before Setup, so the caller
    // can still change parameters and must call Setup itself. The order of the coordinates is kept
    // in mapNodes.
    LevelStage* MakeStage(const std::vector<HexCoordinates>& coordinates) {
        Engine::GameObject* root = Engine::GameObject::Create("Arena");
        auto* stage = root->AddComponent<LevelStage>();
        for (const HexCoordinates& c : coordinates) {
            Engine::GameObject* tile = Engine::GameObject::Create(c.ToString(), &root->transform());
            tile->transform().SetLocalPosition(HexLayout::Center(c));
            // There is no separate model child here, so the tile's own transform serves as the
            // model.
            auto* node = tile->AddComponent<StageNode>(&tile->transform());
            node->coordinates = c;
            stage->mapNodes.push_back(node);
        }
        return stage;
    }
    // Counts flags, not positions: a tile leaves the count the moment it is disabled, while it is
    // still shaking.
    static int Enabled(const LevelStage* stage) {
        return static_cast<int>(std::count_if(stage->mapNodes.begin(), stage->mapNodes.end(),
                                              [](const StageNode* n) { return n->isEnabled; }));
    }
    // Gives the first match, or null when no tile has the coordinates; the tests ask only for
    // tiles they have built.
    StageNode* At(const LevelStage* stage, HexCoordinates c) {
        for (StageNode* n : stage->mapNodes)
            if (n->coordinates == c) return n;
        return nullptr;
    }

    GameInfoManager* info = nullptr;
    GameDirector* director = nullptr;
};

TEST_F(LevelStageTest, DropsRingByRingTowardsTheCentreUntilOnlyItIsLeft) {
    // Setup draws the centre at random and ties are drawn too, so a fixed seed makes a failing run
    // repeatable.
    Engine::Random::SeedGlobal(2024);
    LevelStage* stage = MakeStage(Hexagon(2));
    stage->Setup();
    StageNode* centre = stage->CenterNode();
    ASSERT_NE(centre, nullptr);
    director->SetGameState(State::Game);

    std::vector<StageNode*> order;
    // Larger than any distance here; two tiles of a radius 2 hexagon are at most 4 apart.
    int lastDistance = 99;
    // The limit of 1200 frames ends the loop even if the clock never stops; the counts after it
    // then fail.
    for (int frame = 0; frame < 60 * 20 && stage->CanDestroy(); ++frame) {
        const int before = Enabled(stage);
        driver.Step();
        if (Enabled(stage) == before) continue;
        // One drop a frame at most. This also makes the search below unambiguous, as just one
        // disabled tile can be missing from order.
        ASSERT_EQ(Enabled(stage), before - 1);
        StageNode* dropped = nullptr;
        for (StageNode* n : stage->mapNodes)
            if (!n->isEnabled && std::find(order.begin(), order.end(), n) == order.end()) dropped = n;
        order.push_back(dropped);
        // Rings are measured from the drawn centre, which need not be (0, 0).
        const int distance = dropped->coordinates.GetDistance(centre->coordinates);
        // Always a farthest enabled tile, so the distances never grow.
        for (const StageNode* n : stage->mapNodes) {
            if (n->isEnabled) {
                EXPECT_LE(n->coordinates.GetDistance(centre->coordinates), distance);
            }
        }
        EXPECT_LE(distance, lastDistance);
        lastDistance = distance;
    }
    // 19 tiles less the centre.
    EXPECT_EQ(order.size(), 18u);
    EXPECT_EQ(Enabled(stage), 1);
    EXPECT_TRUE(centre->isEnabled);
    EXPECT_FALSE(stage->CanDestroy());
    // Four more intervals of 0.5 seconds, in which nothing may fall.
    driver.RunSeconds(2.0); // the clock has stopped for good
    EXPECT_EQ(Enabled(stage), 1);
}

TEST_F(LevelStageTest, FirstDropComesAFullIntervalIntoPlayAndOvershootIsDiscarded) {
    LevelStage* stage = MakeStage(Hexagon(1));
    stage->Setup();
    director->SetGameState(State::Game);
    // 0.45 seconds is short of the 0.5 interval, so the seven tiles are still whole; the next 0.1
    // carries the clock past it once. About 0.05 seconds then remain to be counted off the new
    // interval, leaving some 0.45, above the 0.4 asked for.
    driver.RunSeconds(0.45);
    EXPECT_EQ(Enabled(stage), 7);
    driver.RunSeconds(0.1);
    EXPECT_EQ(Enabled(stage), 6);
    EXPECT_GT(stage->DestroyTimer(), 0.5f - 0.1f); // reset to the full interval, minus the frames since
}

TEST_F(LevelStageTest, OfTwoTilesAtTheGreatestDistanceEachIsPickedAboutHalfTheTime) {
    // Centre (0, 0); enabled tiles at distances 1, 2 and 2.
    LevelStage* stage = MakeStage({{0, 0}, {1, 0}, {2, 0}, {0, 2}});
    // With no interval to wait for, a single DoUpdate is enough to drop a tile.
    info->gameplayParams.destroyTimer = 0.f;
    director->SetGameState(State::Game);
    std::map<std::string, int> picks;
    int trials = 0;
    // Only draws with (0, 0) as the centre count as trials, so 4000 attempts leave ample room to
    // collect 600.
    for (int i = 0; i < 4000 && trials < 600; ++i) {
        // Also enables the tile dropped in the previous trial, so each trial starts from four
        // whole tiles.
        stage->Setup();
        // Another centre changes the distances: seen from (1, 0), only (0, 2) is at distance 2 and
        // there is no tie to measure.
        if (!(stage->CenterNode()->coordinates == HexCoordinates(0, 0))) continue;
        ++trials;
        stage->DoUpdate();
        for (const StageNode* n : stage->mapNodes)
            if (!n->isEnabled) ++picks[n->coordinates.ToString()];
    }
    ASSERT_EQ(trials, 600);
    EXPECT_EQ(picks.count(HexCoordinates(1, 0).ToString()), 0u); // never the nearer one
    const double share = picks[HexCoordinates(2, 0).ToString()] / 600.0;
    EXPECT_NEAR(share, 0.5, 0.1); // four standard deviations and more
    // The two shares add up to the number of trials, so each trial dropped exactly one tile and it
    // was one of the farthest two.
    EXPECT_EQ(picks[HexCoordinates(2, 0).ToString()] + picks[HexCoordinates(0, 2).ToString()], 600);
}

TEST_F(LevelStageTest, CentreAndOneOtherTheOtherDropsAndTheClockStops) {
    LevelStage* stage = MakeStage({{0, 0}, {1, -1}});
    info->gameplayParams.destroyTimer = 0.f;
    director->SetGameState(State::Game);
    // Either tile may be drawn as the centre; the checks ask only that the centre stays and the
    // other goes.
    stage->Setup();
    // The same update that drops the last candidate must also stop the clock, without waiting for
    // another interval.
    stage->DoUpdate();
    EXPECT_EQ(Enabled(stage), 1);
    EXPECT_TRUE(stage->CenterNode()->isEnabled);
    EXPECT_FALSE(stage->CanDestroy());
}

TEST_F(LevelStageTest, NothingToDropOrNoTilesAtAllStopsTheClockWithoutHarm) {
    // Both tiles share the centre's coordinates: no candidate.
    LevelStage* twins = MakeStage({{1, 1}, {1, 1}});
    info->gameplayParams.destroyTimer = 0.f;
    director->SetGameState(State::Game);
    twins->Setup();
    // Whichever twin is the centre, the other is at distance 0 from it and does not count as a
    // candidate, so both stay enabled and the clock stops.
    twins->DoUpdate();
    EXPECT_EQ(Enabled(twins), 2);
    EXPECT_FALSE(twins->CanDestroy());

    LevelStage* empty = MakeStage({});
    // Without tiles, Setup alone leaves the clock stopped and the centre null, before any update.
    empty->Setup();
    EXPECT_EQ(empty->CenterNode(), nullptr);
    EXPECT_FALSE(empty->CanDestroy());
    // Nothing is checked afterwards: the call only has to return with no centre to work from.
    empty->DoUpdate();
}

TEST_F(LevelStageTest, ClockRunsOnlyInGamePausesOtherwiseAndSetupRestoresTheFullInterval) {
    LevelStage* stage = MakeStage(Hexagon(1));
    // Long enough that no drop resets the clock during the test, so the reading shows elapsed time
    // alone.
    info->gameplayParams.destroyTimer = 5.f;
    stage->Setup();
    for (State state : {State::Menu, State::CountDown, State::Loading, State::Tutorial}) {
        director->SetGameState(state);
        driver.RunSeconds(0.5);
        EXPECT_FLOAT_EQ(stage->DestroyTimer(), 5.f) << static_cast<int>(state);
    }
    director->SetGameState(State::Game);
    driver.RunSeconds(1.0);
    const float left = stage->DestroyTimer();
    EXPECT_NEAR(left, 4.f, 0.05f);
    director->SetGameState(State::GameOver);
    driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(stage->DestroyTimer(), left); // paused, not reset
    stage->Setup();
    director->SetGameState(State::Game);
    // No frame has run since Setup, so the value is exact; entering Game does not itself move the
    // clock.
    EXPECT_FLOAT_EQ(stage->DestroyTimer(), 5.f);
}

TEST_F(LevelStageTest, AnInactiveArenaHearsNoFrames) {
    LevelStage* stage = MakeStage(Hexagon(1));
    stage->Setup();
    director->SetGameState(State::Game);
    // Switches off the root, the object that carries the stage. Two full intervals pass without
    // the clock moving.
    stage->gameObject()->SetActive(false);
    driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(stage->DestroyTimer(), 0.5f);
    stage->gameObject()->SetActive(true);
    // Shorter than the interval, so the clock is seen part way down and not freshly reset by a
    // drop.
    driver.RunSeconds(0.1);
    EXPECT_LT(stage->DestroyTimer(), 0.5f);
}

TEST_F(LevelStageTest, NeighboursInTemplateOrderAndHowManySidesFaceAGap) {
    LevelStage* stage = MakeStage(Hexagon(2));
    stage->Setup();
    StageNode* middle = At(stage, {0, 0});
    const std::vector<StageNode*> around = stage->GetNeighbors(middle);
    ASSERT_EQ(around.size(), 6u);
    // Compares tiles by their place in mapNodes, so the neighbours must come in the order the
    // tiles were listed, not by direction or address.
    EXPECT_TRUE(std::is_sorted(around.begin(), around.end(), [&](StageNode* a, StageNode* b) {
        return std::find(stage->mapNodes.begin(), stage->mapNodes.end(), a) <
               std::find(stage->mapNodes.begin(), stage->mapNodes.end(), b);
    }));
    for (StageNode* n : around) EXPECT_EQ(n->coordinates.GetDistance(middle->coordinates), 1);

    struct Case {
        HexCoordinates tile;
        std::vector<HexCoordinates> disabled;
        bool canDisable;
    };
    // A side faces a gap when its neighbour is missing or disabled, and three such sides are
    // needed. Tile (1, 1) has (2, 1) and (1, 2) outside the hexagon, which makes two; disabling
    // (0, 1) makes the third.
    const Case cases[] = {
        {{0, 0}, {}, false},                        // all six sides on tiles
        {{0, 0}, {{1, 0}, {0, 1}}, false},          // two gaps are not enough
        {{0, 0}, {{1, 0}, {0, 1}, {-1, 0}}, true},  // three are
        {{2, 0}, {}, true},                         // a corner: three sides on water
        {{1, 1}, {}, false},                        // an edge: two sides on water
        {{1, 1}, {{0, 1}}, true},                   // ...and one disabled neighbour
    };
    for (const Case& c : cases) {
        // Sets the flags directly instead of calling Disable, so no shake starts and a row can
        // undo the previous one.
        for (StageNode* n : stage->mapNodes) n->isEnabled = true;
        for (const HexCoordinates& d : c.disabled) At(stage, d)->isEnabled = false;
        EXPECT_EQ(stage->CanDisableNode(At(stage, c.tile)), c.canDisable) << c.tile.ToString();
    }
}

} // namespace
