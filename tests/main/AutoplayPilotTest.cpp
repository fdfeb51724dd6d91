// The autoplayer's driving on a real arena: it keeps to the floor of every shipped arena and finds
// its way round what stands between it and where it is going.
#include "tests/karts/KartFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/LevelProgression.h"

#include "main/AutoplayPilot.h"

namespace KartTesting {
namespace {

class AutoplayPilotTest : public KartFixture {
protected:
    // Drives `kart` by the pilot's commands toward `target` for `steps` physics steps; the nearest
    // it came to the target.
    float DriveToward(BunzoController& kart, const glm::vec3& target, int steps) {
        Scrumble::AutoplayPilot pilot(7);
        float nearest = 1e9f;
        for (int i = 0; i < steps && kart.gameObject()->ActiveSelf(); ++i) {
            const auto command = pilot.Drive(kart, {}, director->CurrentLevelStage(), target, 0.02f);
            kart.SetInput({command.direction, false});
            Steps(1);
            glm::vec3 offset = kart.transform().Position() - target;
            offset.y = 0.f;
            nearest = std::min(nearest, glm::length(offset));
        }
        return nearest;
    }
};

// A lone kart with nowhere to go drives straight on until the floor ends ahead, then turns away:
// forty seconds of that from two spawn points of every shipped arena (over ten minutes of driving
// along edges, into corners and over one-tile bridges) with at most one fall into the water or off
// a tile's rim. A decent player drives off by themselves now and then, but rarely.
TEST_F(AutoplayPilotTest, RarelyLeavesTheFloorOfAShippedArena) {
    const auto progression = LevelProgression::Load("LevelProgression");
    std::vector<std::string> falls;
    int runs = 0;
    for (std::size_t level = 1; level < progression.levels.size(); ++level) {
        const std::string path = "Levels/" + progression.levels[level].levelName;
        const ArenaTemplate arena = ArenaTemplate::Load(path);
        LevelStage* stage = BuildArena(arena);
        SetState(Structs::GameState::Game);
        for (std::size_t spawn = 0; spawn < arena.spawnPoints.size(); spawn += 4) {
            const auto& place = arena.spawnPoints[spawn];
            const glm::vec3 ground(place.position.x, place.position.y - Params().bunzoRigRadius, place.position.z);
            BunzoController* kart = Kart(1, ground, place.heading);
            Scrumble::AutoplayPilot pilot(spawn + 1);
            int step = 0;
            for (; step < 2000 && kart->gameObject()->ActiveSelf(); ++step) {
                const auto command = pilot.Drive(*kart, {}, stage, std::nullopt, 0.02f);
                kart->SetInput({command.direction, false});
                Steps(1);
            }
            ++runs;
            if (!kart->gameObject()->ActiveSelf())
                falls.push_back(fmt::format("{} from spawn {} after {:.1f} s", path, spawn, step * 0.02f));
            Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
            Steps(1);
        }
        Engine::GameObject::Destroy(stage->gameObject());
        Steps(1);
    }
    EXPECT_GE(runs, 16);
    EXPECT_LE(falls.size(), 1u) << fmt::format("fell: {}", fmt::join(falls, "; "));
}

TEST_F(AutoplayPilotTest, GoesRoundAWallBetweenItAndItsGoal) {
    struct Case {
        const char* name;
        float wallX; // the middle of a wall across the way, 16 units long
    };
    // Straight across the way, and set off to either side so that one way round is shorter.
    for (const Case c : {Case{"across", 0.f}, Case{"to the left", -4.f}, Case{"to the right", 4.f}}) {
        SCOPED_TRACE(c.name);
        ArenaTemplate arena = Hexagon(3);
        arena.obstacles.push_back({ArenaTemplate::ObstacleKind::Crate, {c.wallX, 0.f, 4.f}, {16.f, 3.f, 1.f}, 0.f});
        LevelStage* stage = BuildArena(arena);
        SetCurrentStage(stage);
        SetState(Structs::GameState::Game);
        BunzoController* kart = Kart(1, {0.f, 0.f, -8.f}, 0.f); // facing the wall and the goal beyond it

        EXPECT_LT(DriveToward(*kart, {0.f, 0.f, 14.f}, 500), 3.f);
        EXPECT_TRUE(kart->gameObject()->ActiveSelf()); // and stayed on the floor all the way

        Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
        SetCurrentStage(nullptr);
        Engine::GameObject::Destroy(stage->gameObject());
        Steps(1);
    }
}

} // namespace
} // namespace KartTesting
