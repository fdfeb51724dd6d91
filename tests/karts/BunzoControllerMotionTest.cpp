// Kart driving: the match state gate, driving forward and steering, grip, falls and the splash.
#include "tests/karts/KartFixture.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "karts/KartMath.h"

namespace KartTesting {
namespace {

class KartMotionTest : public KartFixture {
protected:
    // Where the drive, the floor's friction (about 2.9 units/s2) and the horizontal drag balance
    // (above the speed where the acceleration factor applies).
    float TopSpeed() { return (Params().maxSpeed - 2.9f) / BunzoController::kHorizontalDrag; }
};

TEST_F(KartMotionTest, DrivesForwardByItselfOnlyWhileTheMatchLetsKartsMove) {
    BuildArena(Hexagon(3));
    BunzoController* kart = Kart(1, {-18.f, 0.f, 0.f}, 90.f); // facing +x
    const glm::vec3 start = kart->transform().Position();
    KartEvents events;

    for (Structs::GameState still : {Structs::GameState::Menu, Structs::GameState::CountDown,
                                     Structs::GameState::Loading, Structs::GameState::GameOver}) {
        SetState(still);
        Steps(25);
        SCOPED_TRACE(static_cast<int>(still));
        EXPECT_FALSE(kart->CanMove());
        EXPECT_NEAR(kart->transform().Position().x, start.x, 1e-3f);
        EXPECT_NEAR(kart->transform().Position().z, start.z, 1e-3f);
    }
    EXPECT_TRUE(events.entries.empty());

    SetState(Structs::GameState::Game);
    Steps(75);
    const glm::vec3 moved = kart->transform().Position() - start;
    EXPECT_GT(moved.x, 0.7f * 1.5f * TopSpeed()); // 1.5 s: well on its way along its heading...
    EXPECT_NEAR(moved.z, 0.f, 0.05f);        // ...and only along it
    EXPECT_TRUE(kart->IsGrounded());
    EXPECT_EQ(events.Count('M'), 75);        // one movement notice per physics step
    EXPECT_EQ(events.entries.back(), (KartEvents::Entry{'M', 1}));

    SetState(Structs::GameState::Tutorial);
    const float x = kart->transform().Position().x;
    Steps(5);
    EXPECT_GT(kart->transform().Position().x, x);
}

TEST_F(KartMotionTest, ReachesAboutItsTopSpeedAndSteersRightForPositiveDirections) {
    BuildArena(Hexagon(4));
    BunzoController* kart = Kart(1, HexLayout::Center({-4, 2}) + glm::vec3(-2.f, 0.f, 0.f), 90.f);
    SetState(Structs::GameState::Game);
    Steps(100);
    EXPECT_NEAR(Speed(*kart), TopSpeed(), 0.1f * TopSpeed());

    // Held at full steering the heading turns right by about steering x rotationSpeed per second.
    const float yaw = KartMath::Yaw(kart->transform().Rotation());
    kart->SetInput({1, false});
    Steps(10);
    const float turned = Engine::NormalizeAngle(KartMath::Yaw(kart->transform().Rotation()) - yaw);
    EXPECT_GT(turned, 5.f);
    EXPECT_LT(turned, 90.f);
}

TEST_F(KartMotionTest, GripKeepsAShareOfTheSidewaysVelocityEveryStep) {
    struct Case {
        float drift;
        float kept;
    };
    const Case cases[] = {{0.f, 0.9f}, {0.5f, 0.95f}, {1.f, 1.f}};
    BuildArena(Hexagon(2));
    BunzoController* kart = Kart(1, {0.f, 0.f, 0.f}, 0.f); // facing +z: sideways is world x
    kart->autoMove = false;
    SetState(Structs::GameState::Game);
    Steps(5);

    // Read the velocity where the kart's step ends, before the physics step integrates it.
    struct Probe {
        BunzoController* kart;
        glm::vec3 velocity{0.f};
        void OnMoving(std::int32_t) { velocity = kart->myRb->Velocity(); }
    } probe{kart};
    EventsManager::OnPlayerMoving.Subscribe(&probe, &Probe::OnMoving);
    for (const Case& c : cases) {
        Params().drift = c.drift;
        kart->myRb->SetVelocity({10.f, 0.f, 4.f});
        Steps(1);
        // One step of horizontal drag comes on top.
        const float drag = 1.f / (1.f + BunzoController::kHorizontalDrag * 0.02f);
        EXPECT_NEAR(probe.velocity.x, 10.f * c.kept * drag, 1e-4f) << c.drift;
        EXPECT_NEAR(probe.velocity.z, 4.f * drag, 1e-4f) << c.drift;
    }
    EventsManager::OnPlayerMoving.Unsubscribe(&probe, &Probe::OnMoving);
}

TEST_F(KartMotionTest, WithoutAutoMoveOnlyTheAirborneKartGetsAForce) {
    BuildArena(Hexagon(1));
    BunzoController* grounded = Kart(1, {0.f, 0.f, 0.f}, 0.f);
    BunzoController* airborne = Kart(2, {60.f, 40.f, 0.f}, 0.f); // over the water, far up
    BunzoController* reference = Kart(3, {-60.f, 40.f, 0.f}, 0.f);
    for (BunzoController* kart : {grounded, airborne, reference}) kart->autoMove = false;
    reference->SetEnabled(false); // falls under the engine's gravity alone
    SetState(Structs::GameState::Game);
    Steps(10);

    EXPECT_LT(Speed(*grounded), 0.05f);
    EXPECT_NEAR(glm::length(glm::vec2(airborne->myRb->Velocity().x, airborne->myRb->Velocity().z)), 0.f, 1e-4f);
    // The extra gravity comes on top of the engine's: 9.81 + 20 against 9.81.
    const float ratio = airborne->myRb->Velocity().y / reference->myRb->Velocity().y;
    EXPECT_NEAR(ratio, (9.81f + Params().gravity) / 9.81f, 0.05f);
}

struct FallCase {
    const char* name;
    float fallLimit;
    float fallTimeLimit;
};

class KartFallTest : public KartFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(KartFallTest, APushOffTheEdgeFallsOnceAndStopsTicking) {
    const FallCase& c = GetParam();
    Params().playerFallLimit = c.fallLimit;
    Params().playerFallTimeLimit = c.fallTimeLimit;
    BuildArena(Hexagon(1));
    BunzoController* kart = Kart(4, {0.f, 0.f, 0.f}, 0.f);
    kart->autoMove = false;
    SetState(Structs::GameState::Game);
    Steps(2);
    KartEvents events;
    kart->PushBunzo({0.f, 0.f, 60.f}); // straight ahead, hard enough to beat the drag: no grip holds it back

    // Step until it falls, noting the last step that still had ground within reach.
    int step = 0;
    int lastNearGround = 0;
    float heightAtFall = 0.f;
    while (events.Count('F') == 0 && step < 500) {
        Steps(1);
        ++step;
        if (kart->IsNearGround()) lastNearGround = step;
        heightAtFall = kart->transform().Position().y;
    }
    ASSERT_EQ(events.Count('F'), 1);
    if (c.fallTimeLimit < 10.f) {
        // The timer counts whole physics steps off the ground.
        EXPECT_NEAR(0.02f * static_cast<float>(step - lastNearGround), c.fallTimeLimit, 0.021f);
        EXPECT_GT(heightAtFall, c.fallLimit);
    } else {
        EXPECT_LE(heightAtFall, c.fallLimit);
        EXPECT_GT(heightAtFall, c.fallLimit - 1.f);
    }
    // The fall's step still finishes its movement work, and then the kart is silent.
    ASSERT_GE(events.entries.size(), 2u);
    EXPECT_EQ(events.entries.back(), (KartEvents::Entry{'M', 4}));
    EXPECT_EQ(events.entries[events.entries.size() - 2], (KartEvents::Entry{'F', 4}));
    EXPECT_FALSE(kart->gameObject()->ActiveSelf());
    EXPECT_TRUE(kart->myRb->IsKinematic());
    const std::size_t count = events.entries.size();
    const glm::vec3 frozen = kart->myRb->Position();
    Steps(20);
    EXPECT_EQ(events.entries.size(), count);
    EXPECT_EQ(kart->myRb->Position(), frozen);
}

INSTANTIATE_TEST_SUITE_P(KartFall, KartFallTest,
                         ::testing::Values(FallCase{"AfterTheFallTime", -1000.f, 1.5f},
                                           FallCase{"AtTheFallHeight", -6.f, 1000.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kart may be a while between losing the floor and counting as fallen (hanging on a tile's rim
// until the fall timer runs out): the shove that put it there is still its cause, while a shove
// long before it drove off by itself is not.
TEST_F(KartMotionTest, TheCauseOfAFallCountsFromTheMomentTheKartLostTheFloor) {
    struct Case {
        const char* name;
        float shove;          // units/s along the heading, at the start
        float restSeconds;    // on the floor before it drives off by itself (0: it does not)
        FallCause cause;
    };
    for (const Case c : {Case{"shoved off, long in the air", 60.f, 0.f, FallCause::Push},
                         Case{"shoved, then drove off much later", 0.5f, 2.5f, FallCause::Self}}) {
        SCOPED_TRACE(c.name);
        Params().playerFallLimit = -1000.f;
        Params().playerFallTimeLimit = 2.5f; // longer than a hit counts
        LevelStage* stage = BuildArena(Hexagon(1));
        BunzoController* kart = Kart(4, {0.f, 0.f, 0.f}, 0.f);
        kart->autoMove = false;
        SetState(Structs::GameState::Game);
        Steps(2);
        kart->PushBunzo({0.f, 0.f, c.shove});
        Steps(static_cast<int>(c.restSeconds / 0.02f));
        kart->autoMove = true;
        for (int step = 0; step < 600 && kart->gameObject()->ActiveSelf(); ++step) Steps(1);
        ASSERT_FALSE(kart->gameObject()->ActiveSelf());
        EXPECT_EQ(kart->LastFallCause(), c.cause);
        Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
        Engine::GameObject::Destroy(stage->gameObject());
        Steps(1);
    }
}

// A kart riding on another one has lost the floor without any shove, and the fall timer ends it
// there: the touch is what put it there, so that fall is a push. A touch long before the kart drove
// off by itself is not.
TEST_F(KartMotionTest, AFallWhileOrSoonAfterTouchingAnotherKartIsAPush) {
    struct Case {
        const char* name;
        bool riding;       // starts resting on top of the other kart, else beside it
        FallCause cause;
    };
    for (const Case c : {Case{"rides on a kart until the fall timer runs out", true, FallCause::Push},
                         Case{"touched a kart, then drove off much later", false, FallCause::Self}}) {
        SCOPED_TRACE(c.name);
        Params().playerFallLimit = -1000.f;
        Params().playerFallTimeLimit = 1.5f;
        const float r = Params().bunzoRigRadius;
        LevelStage* stage = BuildArena(Hexagon(1));
        BunzoController* below = Kart(6, {0.f, 0.f, 0.f}, 0.f);
        BunzoController* kart = Kart(7, c.riding ? glm::vec3(0.f, 2.f * r, 0.f) : glm::vec3(2.f * r + 0.1f, 0.f, 0.f), 0.f);
        below->autoMove = false;
        kart->autoMove = false;
        SetState(Structs::GameState::Game);
        Steps(10);
        if (!c.riding) {
            // The other kart leaves; this one stays on its tile a while, then drives off.
            below->transform().Parent()->gameObject()->SetActive(false);
            Steps(125);
            kart->autoMove = true;
        }
        for (int step = 0; step < 600 && kart->gameObject()->ActiveSelf(); ++step) Steps(1);
        ASSERT_FALSE(kart->gameObject()->ActiveSelf());
        EXPECT_EQ(kart->LastFallCause(), c.cause);
        Engine::GameObject::Destroy(below->transform().Parent()->gameObject());
        Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
        Engine::GameObject::Destroy(stage->gameObject());
        Steps(1);
    }
}

TEST_F(KartMotionTest, ABriefHopCountsNoFallTimeAndCrossingTheWaterSplashesOnce) {
    Params().playerFallLimit = -1000.f;
    Params().playerFallTimeLimit = 1.5f;
    Params().waterHeight = -3.f;
    BuildArena(Hexagon(1));
    BunzoController* kart = Kart(5, {0.f, 0.f, 0.f}, 0.f);
    kart->autoMove = false;
    SetState(Structs::GameState::Game);
    Steps(2);

    // Thrown up, it is out of reach of the ground for a while, then lands: the timer starts again.
    kart->PushBunzo({0.f, 20.f, 0.f});
    Steps(10);
    EXPECT_FALSE(kart->IsNearGround());
    EXPECT_GT(kart->FallTimer(), 0.f);
    Steps(80);
    EXPECT_TRUE(kart->IsGrounded());
    EXPECT_EQ(kart->FallTimer(), 0.f);
    EXPECT_TRUE(kart->gameObject()->ActiveSelf());
    EXPECT_FALSE(kart->waterSplashVFX->IsPlaying());

    // Off the edge (straight ahead, where no grip holds it back): one splash where the sphere
    // crossed the water surface.
    kart->PushBunzo({0.f, 0.f, 60.f});
    int splashes = 0;
    bool wasPlaying = false;
    for (int i = 0; i < 60 && kart->gameObject()->ActiveSelf(); ++i) {
        Steps(1);
        const bool playing = kart->waterSplashVFX->IsPlaying();
        if (playing && !wasPlaying) ++splashes;
        wasPlaying = playing;
    }
    EXPECT_EQ(splashes, 1);
    EXPECT_FLOAT_EQ(kart->waterSplashVFX->transform().Position().y, -3.f + 0.1f);
    EXPECT_GT(kart->waterSplashVFX->transform().Position().z, 8.f);
}

} // namespace
} // namespace KartTesting
