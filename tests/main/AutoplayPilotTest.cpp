// The autoplayer's driving on a real arena: it finds its way round what stands between it and
// where it is going.
#include "tests/karts/KartFixture.h"

#include <algorithm>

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
