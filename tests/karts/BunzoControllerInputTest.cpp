// Kart input: the dash charge and release, hills, pushes, set-up and respawn, and the smoke.
#include "tests/karts/KartFixture.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "camera/CameraManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "karts/KartMath.h"

namespace KartTesting {
namespace {

// Drives a single kart through its input, push, spawn and effect calls and checks the resulting
// velocity, timers and visuals. Each test gets a fresh arena of seven flat tiles and one hill,
// with a kart that has auto-move off, so the speeds checked come from the test's own calls. Steps
// advances the simulation by 0.02 s at a time. Charging needs steps to pass, while the release,
// the push and the set-up take effect inside the call and are checked before another step can
// change them. Tuning values set through Params must be in place before the steps or calls that
// read them.
class KartInputTest : public KartFixture {
protected:
    KartInputTest() {
        BuildArena(Tiles({{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}}, {{4, 0}}));
        kart = Kart(1, {0.f, 0.f, 0.f}, 0.f);
        kart->autoMove = false; // it steers on the spot
        SetState(Structs::GameState::Game);
        Steps(5);
    }
    // Setup also clears what the previous case left behind, and the five steps let the kart settle
    // on the floor before the case begins.
    void SetUpAt(const glm::vec3& ground) {
        kart->Setup(Spawn(ground, 0.f));
        Steps(5);
    }

    BunzoController* kart = nullptr;
};

TEST_F(KartInputTest, ReleasingALongEnoughTurnNearTheGroundDashesAtTopSpeed) {
    struct Case {
        const char* name;
        bool enableDash;
        float holdSeconds;
        bool releaseInAir;
        bool onHill;
        bool dash;
    };
    // The charge time below is 1 s, so 0.5 s (about 25 steps) stays short of it and 1.2 s (about
    // 60 steps) passes it.
    const Case cases[] = {
        {"short hold", true, 0.5f, false, false, false},
        {"long hold", true, 1.2f, false, false, true},
        {"long hold on a hill", true, 1.2f, false, true, true},
        {"released in the air", true, 1.2f, true, false, false},
        {"dash switched off", false, 1.2f, false, false, false},
    };
    Params().driftBoostTime = 1.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params().enableDash = c.enableDash;
        SetUpAt(c.onHill ? HexLayout::Center({4, 0}) + glm::vec3(0.f, HexLayout::kHillRaise, 0.f) : glm::vec3(0.f));

        kart->SetInput({1, false});
        Steps(static_cast<int>(c.holdSeconds / 0.02f));
        // The sparks show a full charge while the turn is still held, before anything is released.
        EXPECT_EQ(kart->turboSparksLeft->IsPlaying(), c.enableDash && c.holdSeconds >= 1.f);
        if (!c.enableDash) {
            EXPECT_EQ(kart->DriftTimer(), 0.f);
        }
        if (c.releaseInAir) {
            kart->myRb->SetPosition(kart->myRb->Position() + glm::vec3(0.f, 20.f, 0.f));
            Steps(2); // the kart object follows its sphere at the end of a step
            ASSERT_FALSE(kart->IsNearGround());
        }
        // With the velocity zeroed, whatever is there after the release was put there by SetInput
        // alone.
        kart->myRb->SetVelocity(glm::vec3(0.f));
        kart->SetInput({0, false});

        // A release on a hill dashes faster, by hillBoost on top of maxSpeed.
        const float top = Params().maxSpeed + (c.onHill ? Params().hillBoost : 0.f);
        const glm::vec3 dash = kart->vehicleModel->Forward() * top;
        if (c.dash) {
            EXPECT_NEAR(glm::distance(kart->myRb->Velocity(), dash), 0.f, 1e-4f);
            EXPECT_TRUE(kart->turboExplosion->IsPlaying());
        } else {
            EXPECT_EQ(kart->myRb->Velocity(), glm::vec3(0.f));
        }
        EXPECT_EQ(kart->DriftTimer(), 0.f);
        EXPECT_FALSE(kart->turboSparksLeft->IsPlaying());
        Steps(60);
    }
}

TEST_F(KartInputTest, SwitchingStraightFromOneSideToTheOtherDiscardsTheCharge) {
    Params().enableDash = true;
    kart->SetInput({-1, false});
    Steps(60);
    kart->SetInput({1, false});
    // No step runs after the switch, so the zero comes from SetInput itself and not from a later
    // tick.
    EXPECT_EQ(kart->DriftTimer(), 0.f);
    kart->myRb->SetVelocity(glm::vec3(0.f));
    kart->SetInput({0, false});
    EXPECT_EQ(kart->myRb->Velocity(), glm::vec3(0.f));
}

TEST_F(KartInputTest, AStickWaveringWithinOneSideKeepsTheDashCharge) {
    Params().enableDash = true;
    Params().driftBoostTime = 1.f;
    // A stick moves a little every frame: the charge follows the side, not the exact value.
    for (int i = 0; i < 60; ++i) {
        // The value runs from 0.40 to 0.46 and drops back to 0.40 every seventh step, always on
        // the positive side.
        kart->SetInput({0.4f + 0.01f * static_cast<float>(i % 7), false});
        Steps(1);
    }
    EXPECT_GT(kart->DriftTimer(), 1.f);
    EXPECT_TRUE(kart->turboSparksLeft->IsPlaying());
    kart->myRb->SetVelocity(glm::vec3(0.f));
    kart->SetInput({0.f, false});
    EXPECT_GT(glm::length(kart->myRb->Velocity()), 0.f) << "going straight releases the dash";
}

TEST_F(KartInputTest, PushesReplaceTheVelocityUnlessAPowerUpRuns) {
    kart->myRb->SetVelocity({5.f, 0.f, 5.f});
    // Adding the push would give (5, 3, 35); the expected (0, 3, 30) shows that the old velocity
    // is dropped.
    kart->PushBunzo({0.f, 3.f, 30.f});
    EXPECT_EQ(kart->myRb->Velocity(), glm::vec3(0.f, 3.f, 30.f));

    for (auto type : {Structs::PowerUpType::SpeedBoost, Structs::PowerUpType::Giant, Structs::PowerUpType::Jump,
                      Structs::PowerUpType::Projectile, Structs::PowerUpType::Trampoline}) {
        kart->CurrentPowerUp().powerUpType = type;
        kart->CurrentPowerUp().isActive = true;
        kart->myRb->SetVelocity({1.f, 0.f, 2.f});
        kart->PushBunzo({30.f, 0.f, 0.f});
        EXPECT_EQ(kart->myRb->Velocity(), glm::vec3(1.f, 0.f, 2.f)) << static_cast<int>(type);
    }
    // Held but not running: the push lands.
    kart->CurrentPowerUp().isActive = false;
    // The type is still Trampoline from the loop's last round, so isActive alone decides whether a
    // push is ignored.
    kart->PushBunzo({30.f, 0.f, 0.f});
    EXPECT_EQ(kart->myRb->Velocity(), glm::vec3(30.f, 0.f, 0.f));
}

TEST_F(KartInputTest, SetupBringsAFallenKartBackAndRespawnKeepsItsInput) {
    Params().playerFallLimit = -6.f;
    // Put off by hand, so the later check that the bumper is active shows it was switched back on.
    kart->bumper->gameObject()->SetActive(false);
    kart->myRb->SetPosition({80.f, 3.f, 0.f}); // over the water
    // 120 steps are 2.4 s. Dropping the 9 units from 3 to -6 takes about 1.35 s even under plain
    // 9.81 gravity.
    Steps(120);
    ASSERT_FALSE(kart->gameObject()->ActiveSelf());
    // Power-up and input are set after the fall, so the checks below test what Respawn keeps,
    // whatever the fall itself may clear.
    kart->CurrentPowerUp().powerUpType = Structs::PowerUpType::Projectile;
    kart->SetInput({1, true});

    kart->Respawn(Spawn(glm::vec3(0.f), 90.f));
    EXPECT_TRUE(kart->gameObject()->ActiveSelf());
    EXPECT_FALSE(kart->myRb->IsKinematic());
    EXPECT_EQ(kart->Input(), (BunzoControllerInput{1, true}));
    EXPECT_EQ(kart->CurrentPowerUp().powerUpType, Structs::PowerUpType::Projectile);
    EXPECT_NEAR(kart->transform().Position().x, 0.f, 1e-4f);
    EXPECT_NEAR(KartMath::Yaw(kart->transform().Rotation()), 90.f, 1e-3f);

    kart->myRb->SetPosition({80.f, 3.f, 0.f});
    Steps(120);
    ASSERT_FALSE(kart->gameObject()->ActiveSelf());
    // Unlike Respawn, Setup starts afresh: the input and power-up that survived above must be gone
    // here.
    kart->Setup(Spawn(glm::vec3(0.f), 0.f));
    EXPECT_TRUE(kart->gameObject()->ActiveSelf());
    EXPECT_TRUE(kart->bumper->gameObject()->ActiveSelf());
    EXPECT_FALSE(kart->shadowProjector->ActiveSelf());
    EXPECT_FALSE(kart->myRb->IsKinematic());
    EXPECT_EQ(kart->myRb->Velocity(), glm::vec3(0.f));
    EXPECT_EQ(kart->Input(), BunzoControllerInput::None);
    EXPECT_EQ(kart->CurrentPowerUp().powerUpType, Structs::PowerUpType::None);
    EXPECT_EQ(kart->FallTimer(), 0.f);
    // Ground contact is only known again once physics has stepped.
    Steps(5);
    EXPECT_TRUE(kart->IsGrounded());
}

TEST_F(KartInputTest, SmokeAndSkidTrailsShowWhileAGroundedKartSlidesFast) {
    struct Case {
        const char* name;
        glm::vec3 velocity; // the kart faces +z
        bool alwaysSmoke;
        bool smoke;
    };
    const float fast = Params().maxSpeed * 0.5f;
    const Case cases[] = {
        {"sliding sideways", {fast, 0.f, 0.f}, false, true},
        {"straight ahead", {0.f, 0.f, fast}, false, false},
        {"straight ahead, always smoke", {0.f, 0.f, fast}, true, true},
        {"sliding slowly", {Params().maxSpeed * 0.2f, 0.f, 0.f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpAt(glm::vec3(0.f));
        Params().alwaysSmoke = c.alwaysSmoke;
        kart->myRb->SetVelocity(c.velocity);
        // One step updates the effects while the velocity is still close to the one set; more
        // steps would let grip and drag wear the slide down.
        Steps(1);
        EXPECT_EQ(kart->smoke->IsEmitting(), c.smoke);
        EXPECT_EQ(kart->smoke->IsPlaying(), c.smoke);
        EXPECT_EQ(kart->trailLeft->emitting, c.smoke);
        EXPECT_EQ(kart->trailRight->emitting, c.smoke);
    }
}

TEST_F(KartInputTest, TheCanvasFacesTheGameCameraAlsoWhileTheKartCannotMove) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("GameCamera");
    // Above and behind a kart that faces +z, so the canvas has to turn round and tilt to face it.
    cameraObject->transform().SetPosition({0.f, 20.f, -30.f});
    auto* cameras = Engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    cameras->mainCamera = cameraObject->AddComponent<Engine::Camera>();
    director->cameraManager = cameras;
    // Karts cannot move during the countdown, so the canvas must be turned outside the movement
    // work.
    SetState(Structs::GameState::CountDown);
    Steps(1);
    const glm::vec3 toCamera = glm::normalize(cameraObject->transform().Position() - kart->canvas->Position());
    // A dot product of 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(glm::dot(kart->canvas->Forward(), toCamera), 0.999f);
}

} // namespace
} // namespace KartTesting
