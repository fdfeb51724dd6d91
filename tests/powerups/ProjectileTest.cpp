// The projectile: its drive, the return when it falls, and the shove and burst on a hit.
#include "tests/powerups/PowerUpFixture.h"

#include "core/GameTick.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

namespace PowerUpTesting {
namespace {

class ProjectileTest : public PowerUpFixture {
protected:
    // A shot placed and armed as a kart fires it: heading `yaw`, along that heading.
    Projectile* Fire(const glm::vec3& position, float yaw) {
        const glm::quat rotation = Engine::EulerToQuat({0.f, yaw, 0.f});
        Projectile* shot = manager->PlayProjectile(position, rotation);
        shot->Setup(rotation * glm::vec3(0.f, 0.f, 1.f));
        return shot;
    }
};

// Where the shot is at the start of each physics step, before its own check, and whether it is still out.
class StepRecorder {
public:
    explicit StepRecorder(Projectile*& shot) : _shot(shot) { GameTick::Register(TickPhase::KartMotion, this, &StepRecorder::Record); }
    ~StepRecorder() { GameTick::Unregister(TickPhase::KartMotion, this, &StepRecorder::Record); }
    struct Entry {
        bool active;
        float y;
    };
    std::vector<Entry> entries;

private:
    void Record() {
        if (_shot) entries.push_back({_shot->gameObject()->ActiveSelf(), _shot->transform().Position().y});
    }
    Projectile*& _shot;
};

TEST_F(ProjectileTest, ShotOffTheEdgeIsReturnedInTheFirstStepAtOrBelowTheFallLimit) {
    BuildArena(Hexagon(1));
    SetState(Structs::GameState::Game);
    Steps(1);
    Projectile* shot = nullptr;
    StepRecorder recorder(shot); // subscribed first, so it sees each step before the shot does
    shot = Fire({0.f, 2.f, 0.f}, 90.f);
    Steps(200);

    ASSERT_FALSE(shot->gameObject()->ActiveSelf());
    std::size_t first = recorder.entries.size();
    for (std::size_t i = 0; i < recorder.entries.size(); ++i) {
        if (recorder.entries[i].active && recorder.entries[i].y <= Params().playerFallLimit) {
            first = i;
            break;
        }
    }
    ASSERT_LT(first + 1, recorder.entries.size());
    for (std::size_t i = 0; i < first; ++i) EXPECT_TRUE(recorder.entries[i].active) << i;
    EXPECT_FALSE(recorder.entries[first + 1].active);
    EXPECT_GT(recorder.entries[first - 1].y, Params().playerFallLimit);
    EXPECT_EQ(manager->projectilePool->UsedObjects(), 0);
}

TEST_F(ProjectileTest, AHitShovesTheKartAlongTheShotOnlyInGameAndTheShotRollsOn) {
    struct Case {
        Structs::GameState state;
        bool kartRunsAPowerUp;
        bool shoved;
        bool bursts;
    };
    const Case cases[] = {
        {Structs::GameState::Game, false, true, true},
        {Structs::GameState::Game, true, false, true}, // immune, but the shot still bursts
        {Structs::GameState::Tutorial, false, false, false},
    };
    BuildArena(Hexagon(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        SetState(c.state);
        BunzoController* kart = Kart(1, {12.f, 0.f, 0.f}, 0.f);
        kart->autoMove = false;
        if (c.kartRunsAPowerUp) {
            kart->CurrentPowerUp().powerUpType = Structs::PowerUpType::Projectile;
            kart->CurrentPowerUp().Activate();
        }
        Steps(2);
        Projectile* shot = Fire({0.f, Params().bunzoRigRadius, 0.f}, 90.f);
        const glm::vec3 before = kart->myRb->Velocity();
        // Until the burst, or until the two triggers overlap but before the solid spheres meet.
        bool burst = false;
        for (int i = 0; i < 50 && !burst; ++i) {
            Steps(1);
            burst = shot->explosionVFX->IsPlaying();
            if (glm::distance(shot->transform().Position(), kart->transform().Position()) < 3.45f) break;
        }
        EXPECT_EQ(burst, c.bursts);
        if (c.shoved) {
            EXPECT_NEAR(kart->myRb->Velocity().x, Params().projectileForce, 2.f);
            EXPECT_TRUE(shot->IsAlive()); // a hit does not end it
        } else {
            EXPECT_LT(glm::length(kart->myRb->Velocity() - before), 0.5f * Params().projectileForce);
        }
        manager->Clear();
        Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
        Steps(1);
    }
}

} // namespace
} // namespace PowerUpTesting
