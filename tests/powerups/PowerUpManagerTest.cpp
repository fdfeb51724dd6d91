// The power-up manager: its pools, placing and returning objects, delayed returns, and putting
// everything away at the start and end of a match.
#include "tests/powerups/PowerUpFixture.h"

#include <set>

#include "engine/physics/SphereCollider.h"

namespace PowerUpTesting {
namespace {

class PowerUpManagerTest : public PowerUpFixture {};

TEST_F(PowerUpManagerTest, PoolsAreFilledBeforeTheFirstFrameAndGrowOnDemandWithoutHandingOutTwice) {
    struct Case {
        int poolSize;
        int takes;
    };
    for (const Case c : {Case{0, 3}, Case{2, 5}, Case{4, 4}}) {
        SCOPED_TRACE(c.poolSize);
        Engine::GameObject* go = Engine::GameObject::Create("Manager");
        auto* local = go->AddComponent<PowerUpManager>();
        local->projectilePoolSize = c.poolSize;
        local->trampolinePoolSize = c.poolSize;
        director->powerUpManager = local;
        Steps(1);
        ASSERT_TRUE(local->projectilePool && local->trampolinePool);
        EXPECT_EQ(local->projectilePool->AvailableObjects(), c.poolSize);
        EXPECT_EQ(local->trampolinePool->AvailableObjects(), c.poolSize);

        std::set<Projectile*> projectiles;
        std::set<Trampoline*> trampolines;
        for (int i = 0; i < c.takes; ++i) {
            Projectile* p = local->PlayProjectile({0.f, 5.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
            Trampoline* t = local->PlayTrampoline();
            EXPECT_TRUE(p->gameObject()->ActiveInHierarchy());
            EXPECT_NE(p, local->projectilePool->BaseObject()); // the base is never handed out
            EXPECT_TRUE(p->transform().IsChildOf(&local->transform()));
            projectiles.insert(p);
            trampolines.insert(t);
        }
        EXPECT_EQ(static_cast<int>(projectiles.size()), c.takes);
        EXPECT_EQ(static_cast<int>(trampolines.size()), c.takes);
        EXPECT_EQ(local->projectilePool->UsedObjects(), c.takes);
        Engine::GameObject::Destroy(go);
        Steps(1);
    }
}

TEST_F(PowerUpManagerTest, AReturnedObjectIsInactiveAtZeroAndAReturnRepeatedLaterIsHarmless) {
    Steps(1);
    Projectile* p = manager->PlayProjectile({3.f, 4.f, 5.f}, Engine::EulerToQuat({0.f, 90.f, 0.f}));
    EXPECT_NEAR(glm::distance(p->transform().Position(), glm::vec3(3.f, 4.f, 5.f)), 0.f, 1e-4f);

    manager->StopWithDelay(p, 0.5f);
    Steps(20); // 0.4 s: not yet
    EXPECT_TRUE(p->gameObject()->ActiveSelf());
    Steps(6);
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
    EXPECT_EQ(p->transform().LocalPosition(), glm::vec3(0.f));
    EXPECT_EQ(manager->projectilePool->UsedObjects(), 0);
    const int available = manager->projectilePool->AvailableObjects();

    // A delayed return of an object that was returned earlier by other means.
    Projectile* again = manager->PlayProjectile({1.f, 1.f, 1.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    manager->StopWithDelay(again, 0.1f);
    manager->Stop(again);
    Steps(10);
    EXPECT_EQ(manager->projectilePool->AvailableObjects(), available);
    EXPECT_EQ(manager->projectilePool->UsedObjects(), 0);
}

TEST_F(PowerUpManagerTest, ClearBringsATrampolineOnATileBackBeforeTheLevelIsDestroyed) {
    // Clear at the end of a match, and Setup at the start of the next one when the last match
    // was left without an end (the pause panel's way home): both must save the trampoline.
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "Clear" : "Setup");
        LevelStage* stage = BuildArena(Hexagon(1));
        Steps(1);
        Engine::Transform* tile = &stage->mapNodes[0]->transform();
        Trampoline* t = manager->PlayTrampoline(tile->Position(), glm::quat(1.f, 0.f, 0.f, 0.f));
        t->Setup();
        t->transform().SetParent(tile, true);
        Projectile* p = manager->PlayProjectile({0.f, 3.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));

        clear ? manager->Clear() : manager->Setup();
        EXPECT_TRUE(t->transform().IsChildOf(&manager->transform()));
        EXPECT_FALSE(t->gameObject()->ActiveSelf());
        EXPECT_FALSE(p->gameObject()->ActiveSelf());
        EXPECT_EQ(manager->trampolinePool->UsedObjects(), 0);
        EXPECT_EQ(manager->projectilePool->UsedObjects(), 0);

        Engine::GameObject::Destroy(stage->gameObject());
        Steps(2);
        // The pooled trampoline outlived the level and is handed out again (ASan would see a freed one).
        Trampoline* next = manager->PlayTrampoline();
        EXPECT_TRUE(next->gameObject()->ActiveInHierarchy());
        manager->Stop(next);
    }
}

} // namespace
} // namespace PowerUpTesting
