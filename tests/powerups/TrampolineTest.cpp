// The trampoline: one throw of one kart, only in Game, and its return to the pool.
#include "tests/powerups/PowerUpFixture.h"

#include "engine/effects/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PowerUpTesting {
namespace {

class TrampolineTest : public PowerUpFixture {
protected:
    TrampolineTest() {
        stage = BuildArena(Hexagon(2));
        Steps(1);
    }
    // Armed on the centre tile at the origin, as a kart drops it.
    Trampoline* Drop() {
        Engine::Transform* tile = nullptr;
        for (StageNode* node : stage->mapNodes) {
            if (node->coordinates == HexCoordinates(0, 0)) tile = &node->transform();
        }
        Trampoline* t = manager->PlayTrampoline(tile->Position() + glm::vec3(0.f, 0.1f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        t->Setup();
        t->transform().SetParent(tile, true);
        return t;
    }
    LevelStage* stage = nullptr;
};

TEST_F(TrampolineTest, ThrowsExactlyOneKartUpwardWithTheTrampolineForceAndGoesBackToThePool) {
    SetState(Structs::GameState::Game);
    Params().trampolineForce = 40.f;
    Trampoline* t = Drop();
    // Two karts that reach its trigger in the same step, facing away from each other.
    BunzoController* a = Kart(1, {-3.f, 0.f, 0.f}, -90.f);
    BunzoController* b = Kart(2, {3.f, 0.f, 0.f}, 90.f);
    a->autoMove = b->autoMove = false;
    Steps(1);

    const float speedA = glm::length(a->myRb->Velocity());
    const float speedB = glm::length(b->myRb->Velocity());
    BunzoController* thrown = speedA > speedB ? a : b;
    EXPECT_NEAR(glm::length(thrown->myRb->Velocity()), 40.f, 1e-3f);
    EXPECT_LT(std::min(speedA, speedB), 1.f);
    const glm::vec3 v = thrown->myRb->Velocity();
    EXPECT_GE(v.y, 40.f * 0.8f / std::sqrt(2.64f) - 1e-3f);
    EXPECT_GE(v.x, 0.f);
    EXPECT_GE(v.z, 0.f);
    EXPECT_FALSE(t->IsAlive());
    EXPECT_FALSE(t->sphereCollider->Enabled());
    EXPECT_TRUE(t->transform().IsChildOf(&manager->transform())); // no longer rides its tile

    Steps(70); // 1.42 s after the throw
    EXPECT_TRUE(t->gameObject()->ActiveSelf());
    Steps(6);
    EXPECT_FALSE(t->gameObject()->ActiveSelf());
    EXPECT_EQ(manager->trampolinePool->UsedObjects(), 0);
}

TEST_F(TrampolineTest, OutsideGameAKartDrivesOverAnArmedTrampolineUntouched) {
    SetState(Structs::GameState::Tutorial);
    Trampoline* t = Drop();
    BunzoController* kart = Kart(1, {-3.f, 0.f, 0.f}, -90.f);
    kart->autoMove = false;
    Steps(3);
    EXPECT_LT(glm::length(kart->myRb->Velocity()), 1.f);
    EXPECT_TRUE(t->IsAlive());
    EXPECT_FALSE(t->transform().IsChildOf(&manager->transform()));
}

} // namespace
} // namespace PowerUpTesting
