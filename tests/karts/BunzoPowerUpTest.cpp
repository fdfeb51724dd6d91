// A kart's power-ups: pick-up from boxes, holding and using, the five effects, timing and ends.
#include "tests/powerups/PowerUpFixture.h"

#include <array>
#include <set>

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "karts/KartMath.h"
#include "karts/KartPowerUps.h"

namespace PowerUpTesting {
namespace {

using Type = Structs::PowerUpType;

class BunzoPowerUpTest : public PowerUpFixture {
protected:
    BunzoPowerUpTest() {
        BuildArena(Hexagon(3));
        SetState(Structs::GameState::Game);
        kart = Kart(1, {0.f, 0.f, 0.f}, 0.f);
        kart->autoMove = false;
        Steps(2);
    }
    // Holds `type` and asks to use it; the next frame tick starts it.
    void Use(Type type) {
        kart->CurrentPowerUp().powerUpType = type;
        kart->SetInput({0, true});
    }
    // Kart takes a box through its trigger, as the physics contact delivers it.
    void Take(PowerUpBox& box) { kart->OnTriggerEnter(BoxTrigger(box)); }
    void Frames(float seconds) { Steps(static_cast<int>(std::lround(seconds / 0.02f))); }

    BunzoController* kart = nullptr;
};

// A kind a box can give but with no behaviour would be used up doing nothing.
TEST(KartPowerUpsTest, EveryKindABoxGivesHasItsOwnBehaviourAndNoneOrRandomHaveNone) {
    std::set<const Scrumble::Game::Bunzo::KartPowerUp*> seen;
    for (Type kind : Structs::kPowerUpKinds) {
        const auto* behaviour = Scrumble::Game::Bunzo::KartPowerUps::Of(kind);
        EXPECT_NE(behaviour, nullptr) << Structs::PowerUpName(kind);
        EXPECT_TRUE(seen.insert(behaviour).second) << Structs::PowerUpName(kind) << " shares another kind's behaviour";
    }
    EXPECT_EQ(Scrumble::Game::Bunzo::KartPowerUps::Of(Type::None), nullptr);
    EXPECT_EQ(Scrumble::Game::Bunzo::KartPowerUps::Of(Type::Random), nullptr);
}

TEST_F(BunzoPowerUpTest, RandomBoxesGiveTheFiveTypesEquallyOftenAndTheTutorialAlwaysGiant) {
    PowerUpBox* box = BuildPowerUpBox(nullptr, {30.f, 0.f, 30.f});
    Params().currentPowerUpInBox = Type::Random;
    PowerUpEvents events;
    std::array<int, 7> counts{};
    constexpr int kTakes = 5000;
    for (int i = 0; i < kTakes; ++i) {
        Take(*box);
        ++counts[static_cast<std::size_t>(kart->CurrentPowerUp().powerUpType)];
        kart->CurrentPowerUp().Desactivate();
    }
    EXPECT_EQ(counts[0] + counts[6], 0); // never None, never Random itself
    for (int type = 1; type <= 5; ++type) EXPECT_NEAR(counts[static_cast<std::size_t>(type)], kTakes / 5, 80) << type;
    EXPECT_EQ(events.got.size(), static_cast<std::size_t>(kTakes));

    SetState(Structs::GameState::Tutorial);
    Params().currentPowerUpInBox = Type::Projectile;
    Take(*box);
    EXPECT_EQ(kart->CurrentPowerUp().powerUpType, Type::Giant);
}

TEST_F(BunzoPowerUpTest, ABoxTakenWhileHoldingIsWastedAndRespawns) {
    Params().powerUpBoxRespawnTime = 0.5f;
    Params().currentPowerUpInBox = Type::SpeedBoost;
    // Driving into a real box: the trigger contact of the physics step.
    PowerUpBox* box = BuildPowerUpBox(nullptr, {0.f, 0.f, 0.f});
    kart->CurrentPowerUp().powerUpType = Type::Trampoline;
    PowerUpEvents events;
    Steps(1);
    EXPECT_FALSE(box->IsAvailable());
    EXPECT_EQ(kart->CurrentPowerUp().powerUpType, Type::Trampoline);
    EXPECT_TRUE(events.got.empty());
    kart->Respawn(Spawn({14.f, 0.f, 0.f}, 0.f)); // out of the box, or it takes it again on respawn
    Frames(0.6f);
    EXPECT_TRUE(box->IsAvailable());
    EXPECT_EQ(kart->CurrentPowerUp().powerUpType, Type::Trampoline);
}

TEST_F(BunzoPowerUpTest, UsingStartsOnceRaisesOneEventAndEndsAfterTheDuration) {
    Params().powerUpData = {{"Shot", Type::Projectile, 1.f}};
    PowerUpEvents events;
    kart->SetInput({0, true}); // nothing held: consumed without effect
    Steps(1);
    EXPECT_FALSE(kart->Input().usePowerUp);
    EXPECT_TRUE(events.used.empty());

    Use(Type::Projectile);
    Steps(1);
    EXPECT_TRUE(kart->CurrentPowerUp().isActive);
    kart->SetInput({0, true}); // already running: nothing, no event
    Steps(1);
    EXPECT_EQ(events.used, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(manager->projectilePool->UsedObjects(), 1); // one shot per use
    Frames(1.f);
    EXPECT_FALSE(kart->CurrentPowerUp().isActive);
    EXPECT_EQ(kart->CurrentPowerUp().powerUpType, Type::None);
}

TEST_F(BunzoPowerUpTest, PushesAreIgnoredWhileAnyPowerUpRunsAndAZeroDurationEndsAtOnce) {
    for (Type type : {Type::SpeedBoost, Type::Giant, Type::Jump, Type::Projectile, Type::Trampoline}) {
        SCOPED_TRACE(static_cast<int>(type));
        Params().powerUpData = {{"", type, 3.f}};
        kart->Setup(Spawn({0.f, 0.f, 0.f}, 0.f));
        kart->myRb->SetUseGravity(true);
        Use(type);
        Steps(1);
        ASSERT_TRUE(kart->CurrentPowerUp().isActive);
        const glm::vec3 before = kart->myRb->Velocity();
        kart->PushBunzo({50.f, 0.f, 0.f});
        EXPECT_EQ(kart->myRb->Velocity(), before);
        manager->Clear();
    }
    // No entry for the type: duration 0, so it starts and ends in the same tick.
    Params().powerUpData.clear();
    kart->Setup(Spawn({0.f, 0.f, 0.f}, 0.f));
    PowerUpEvents events;
    Use(Type::Projectile);
    Steps(1);
    EXPECT_EQ(events.used.size(), 1u);
    EXPECT_FALSE(kart->CurrentPowerUp().isActive);
    EXPECT_EQ(manager->projectilePool->UsedObjects(), 1); // the shot stays in the world
}

TEST_F(BunzoPowerUpTest, TheJumpRisesJumpHeightOverExactlyOneSecondAndGravityReturnsAtTheEnd) {
    struct Case {
        float duration;
        bool gravityAtOneSecond;
    };
    for (const Case c : {Case{2.f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.duration);
        Params().powerUpData = {{"", Type::Jump, c.duration}};
        kart->Setup(Spawn({0.f, 0.f, 0.f}, 0.f));
        kart->myRb->SetUseGravity(true);
        Steps(10);
        const float start = kart->myRb->transform().LocalPosition().y;
        Use(Type::Jump);
        Steps(1);
        EXPECT_FALSE(kart->myRb->UseGravity() && c.duration > 0.5f);
        EXPECT_TRUE(kart->shadowProjector->ActiveSelf());
        Steps(24); // 0.5 s in
        const float half = kart->myRb->transform().LocalPosition().y - start;
        if (!c.gravityAtOneSecond) {
            EXPECT_NEAR(half, 0.5f * Params().jumpHeight, 0.15f);
        }
        Steps(25); // 1 s in
        EXPECT_EQ(kart->myRb->UseGravity(), c.gravityAtOneSecond);
        if (!c.gravityAtOneSecond) {
            EXPECT_NEAR(kart->myRb->transform().LocalPosition().y - start, Params().jumpHeight, 0.05f);
        }
        Frames(c.duration);
        EXPECT_TRUE(kart->myRb->UseGravity());
    }
}

TEST_F(BunzoPowerUpTest, AGiantGrowsShovesKartsHarderWithoutRecoilAndShrinksBack) {
    Params().powerUpData = {{"", Type::Giant, 1.f}};
    const GameplayParams& p = Params();
    BunzoController* other = Kart(2, {20.f, 0.f, 0.f}, 0.f);
    other->autoMove = false;
    Use(Type::Giant);
    Steps(1);
    EXPECT_FALSE(kart->bumper->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(kart->rigCollider->Radius(), p.giantSize * p.bunzoRigRadius);
    EXPECT_FLOAT_EQ(kart->bunzoTrigger->Radius(), p.giantSize * p.bunzoTriggerRadius);
    Frames(BunzoController::kScaleSeconds + 0.04f);
    EXPECT_NEAR(kart->vehicleModel->LocalScale().x, p.bunzoScaleValue * p.giantSize, 1e-4f);

    // The other kart's trigger touches the giant's.
    const glm::vec3 own = kart->myRb->Velocity();
    kart->OnTriggerEnter(other->bunzoTrigger);
    EXPECT_NEAR(glm::length(other->myRb->Velocity()), p.pushForce * p.giantExtraPush, 1e-3f);
    EXPECT_GT(other->myRb->Velocity().x, 0.f); // away from the giant
    EXPECT_EQ(kart->myRb->Velocity(), own);

    Frames(1.f);
    EXPECT_TRUE(kart->bumper->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(kart->rigCollider->Radius(), p.bunzoRigRadius);
    Frames(BunzoController::kScaleSeconds + 0.04f);
    EXPECT_NEAR(kart->vehicleModel->LocalScale().x, p.bunzoScaleValue, 1e-4f);
    EXPECT_NEAR(kart->vehicleModel->LocalPosition().y, -p.bunzoYValue, 1e-4f);
}

TEST_F(BunzoPowerUpTest, ShotsGoAheadAndTrampolinesBehindOntoTheFloorOrNowhere) {
    Params().powerUpData = {{"", Type::Projectile, 0.1f}, {"", Type::Trampoline, 0.1f}};
    Use(Type::Projectile);
    Steps(1);
    ASSERT_EQ(manager->projectilePool->UsedObjects(), 1);
    Projectile* shot = manager->projectilePool->GetUsedObjects()[0];
    EXPECT_TRUE(shot->IsAlive());
    EXPECT_NEAR(glm::dot(shot->Direction(), kart->vehicleModel->Forward()), 1.f, 1e-4f);
    Frames(0.2f);

    Use(Type::Trampoline);
    const glm::vec3 behind = kart->transform().Position() - kart->transform().Forward() * BunzoController::kTrampolineBehind;
    Steps(1);
    ASSERT_EQ(manager->trampolinePool->UsedObjects(), 1);
    Trampoline* t = manager->trampolinePool->GetUsedObjects()[0];
    EXPECT_TRUE(t->IsAlive());
    EXPECT_NEAR(t->transform().Position().x, behind.x, 1e-3f);
    EXPECT_NEAR(t->transform().Position().z, behind.z, 1e-3f);
    EXPECT_NEAR(t->transform().Position().y, 0.1f, 1e-3f); // on the tile's top
    EXPECT_NE(t->transform().Parent()->gameObject()->GetComponent<StageNode>(), nullptr);
    Frames(0.2f);

    // With no floor behind: no trampoline, but the power-up is used and runs its time.
    Params().powerUpData = {{"", Type::Trampoline, 1.f}};
    // On an edge tile facing inward: the drop point 6 behind lies over the water.
    kart->Setup(Spawn(HexLayout::Center(HexCoordinates(1, -3)), 0.f));
    PowerUpEvents events;
    Use(Type::Trampoline);
    Steps(1);
    EXPECT_EQ(manager->trampolinePool->UsedObjects(), 1);
    EXPECT_EQ(events.used.size(), 1u);
    EXPECT_TRUE(kart->CurrentPowerUp().isActive);
}

TEST_F(BunzoPowerUpTest, ASpeedBoostHoldsTheBoostedSpeedOnTheGroundWithItsTrailAndFlames) {
    Params().powerUpData = {{"", Type::SpeedBoost, 1.f}};
    kart->autoMove = true;
    Use(Type::SpeedBoost);
    Steps(5);
    EXPECT_NEAR(Speed(*kart), Params().maxSpeed * Params().speedBoost, 0.05f * Params().maxSpeed);
    EXPECT_TRUE(kart->speedBoostTrail->emitting);
    EXPECT_TRUE(kart->speedBoostVFX->IsPlaying());
    Frames(1.f);
    EXPECT_FALSE(kart->speedBoostTrail->emitting);
    EXPECT_FALSE(kart->speedBoostVFX->IsPlaying());
}

TEST_F(BunzoPowerUpTest, WithTheShippedTuningNoPowerUpMakesItsOwnKartFallAndAThrownKartLandsInPlay) {
    // A giant's sphere grows into the floor and its model sits lower; a hovering kart is higher:
    // both must stay within reach of the ground rays. A thrown kart must land before its fall time.
    const GameplayParams shipped = GameplayParams::Load("GameplayParams");
    Params() = shipped;
    KartEvents events;
    for (Type type : {Type::SpeedBoost, Type::Giant, Type::Jump, Type::Projectile, Type::Trampoline}) {
        SCOPED_TRACE(static_cast<int>(type));
        kart->Setup(Spawn({0.f, 0.f, 0.f}, 0.f));
        kart->myRb->SetUseGravity(true);
        Steps(5);
        Use(type);
        Frames(shipped.GetPowerUpAttributes(type).duration + 0.6f);
        EXPECT_FALSE(kart->CurrentPowerUp().isActive);
        EXPECT_LT(kart->transform().Position().y, shipped.bunzoRigRadius + 1.f);
        manager->Clear();
    }
    EXPECT_EQ(events.Count('F'), 0);

    kart->Setup(Spawn({0.f, 0.f, 0.f}, 0.f));
    Steps(5);
    kart->PushBunzo(glm::normalize(glm::vec3(0.f, 0.8f, 0.f)) * shipped.trampolineForce); // the steepest throw
    Frames(shipped.playerFallTimeLimit + 0.5f);
    EXPECT_EQ(events.Count('F'), 0);
    EXPECT_TRUE(kart->IsNearGround());
}

} // namespace
} // namespace PowerUpTesting
