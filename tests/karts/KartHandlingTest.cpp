// The shipped handling: real top speed against maxSpeed, a fall under gravity, and the shove
// table written in GameplayParams.json's comment (the slides of a standing kart, along and across
// its heading, for a normal and a giant push), with a shove near the edge ending in the water.
#include "core/GameplayParams.h"
#include "engine/Assets.h"
#include "tests/karts/KartFixture.h"

namespace KartTesting {
namespace {

class KartHandlingTest : public KartFixture {
protected:
    KartHandlingTest() { Params() = GameplayParams::Load("GameplayParams"); }

    // Where a standing kart pushed with `push` (world units per second) comes to rest, from its
    // start: x along its heading (+z), y across it (+x).
    glm::vec2 Slide(const glm::vec3& push) {
        BunzoController* kart = Kart(1, {0.f, 0.f, 0.f}, 0.f);
        kart->autoMove = false;
        Steps(5);
        const glm::vec3 start = kart->transform().Position();
        kart->PushBunzo(push);
        for (int i = 0; i < 400 && Speed(*kart) > 0.01f; ++i) Steps(1);
        const glm::vec3 moved = kart->transform().Position() - start;
        Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
        Steps(1);
        return {moved.z, moved.x};
    }
};

TEST_F(KartHandlingTest, OnFlatFloorTheRealTopSpeedIsNinetyToAHundredPercentOfMaxSpeed) {
    BuildArena(Hexagon(7));
    BunzoController* kart = Kart(1, {0.f, 0.f, -40.f}, 0.f);
    SetState(Structs::GameState::Game);
    float top = 0.f;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        const glm::vec3 v = kart->myRb->Velocity();
        top = std::max(top, glm::length(glm::vec2(v.x, v.z)));
    }
    EXPECT_GE(top, 0.9f * Params().maxSpeed);
    EXPECT_LE(top, 1.0f * Params().maxSpeed);
}

TEST_F(KartHandlingTest, AKartOffTheFloorReachesTheWaterInAboutASecond) {
    BuildArena(Hexagon(1));
    BunzoController* kart = Kart(1, {40.f, 0.f, 0.f}, 0.f); // over the water, at floor height
    kart->autoMove = false;
    SetState(Structs::GameState::Game);
    int steps = 0;
    while (kart->transform().Position().y - Params().bunzoRigRadius > Params().waterHeight && steps < 200) {
        Steps(1);
        ++steps;
    }
    const float seconds = 0.02f * static_cast<float>(steps);
    EXPECT_GT(seconds, 0.2f);
    EXPECT_LT(seconds, 1.2f);
}

TEST_F(KartHandlingTest, TheShoveTableOfTheTuningCommentHolds) {
    BuildArena(Hexagon(6));
    SetState(Structs::GameState::Game);
    const float push = Params().pushForce;
    const float giant = push * Params().giantExtraPush;
    // Rounded figures of the tuning comment, in units: a tile is 6.9 wide.
    struct Case {
        const char* name;
        glm::vec3 push;
        float along, across;
    };
    const Case cases[] = {
        {"normal along", {0.f, 0.f, push}, 11.2f, 0.f},
        {"normal across", {push, 0.f, 0.f}, 0.f, 7.6f},
        {"giant along", {0.f, 0.f, giant}, 18.9f, 0.f},
        {"giant across", {giant, 0.f, 0.f}, 0.f, 11.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 slide = Slide(c.push);
        EXPECT_NEAR(slide.x, c.along, 0.6f);
        EXPECT_NEAR(slide.y, c.across, 0.6f);
    }
}

TEST_F(KartHandlingTest, AShoveWithinATileOfTheEdgeEndsInTheWater) {
    // Three rings: the outer edge is 3.5 tile widths from the centre along +x.
    BuildArena(Hexagon(3));
    SetState(Structs::GameState::Game);
    const float edge = 3.5f * HexLayout::kTileRadius * 1.7320508f;
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "across" : "along");
        KartEvents events;
        // Its centre a tile's width short of the edge, pushed toward it.
        const glm::vec3 place{edge - 6.9f, 0.f, 0.f};
        BunzoController* kart = Kart(1, place, across ? 0.f : 90.f);
        kart->autoMove = false;
        Steps(5);
        kart->PushBunzo({Params().pushForce, 0.f, 0.f});
        for (int i = 0; i < 200 && events.Count('F') == 0; ++i) Steps(1);
        EXPECT_EQ(events.Count('F'), 1);
        Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
        Steps(1);
    }
}

} // namespace
} // namespace KartTesting
