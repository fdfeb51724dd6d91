// ParticleSystem: play, stop, clear, the emission switch, the bounded pool and reproducible chance.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/support/GameTest.h"

using Engine::ParticleSystem;

namespace {

// Builds systems on fresh game objects. Make leaves the system unplayed so that a test can set its
// fields first, which matters because Play itself emits the first burst; MakeStreaming has already
// called Play when it returns.
class ParticleSystemTest : public TestSupport::GameTest {
protected:
    // A system with fixed, easy numbers: every particle lives exactly `life` seconds.
    ParticleSystem* Make(float life = 0.5f) {
        Engine::ParticleSettings settings;
        // Shorter than the default life of 0.5 s, so a cycle can end while its particles still
        // fly.
        settings.duration = 0.3f;
        settings.spreadAngle = 180.f;
        settings.seedSalt = 5;
        settings.startLifetime = {life, life};
        settings.colorOverLifetime = Engine::Gradient::Fade({1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 0.f});
        // Any fixed non-zero seed makes runs repeatable; zero asks the system to derive one.
        settings.seed = 7;
        return Engine::GameObject::Create("fx")->AddComponent<ParticleSystem>(settings);
    }
    // A looping system emitting `rate` particles a second into a pool of 500, playing.
    ParticleSystem* MakeStreaming(float life, float rate) {
        ParticleSystem* ps = Make(life);
        ps->loop = true;
        ps->emissionRate = rate;
        // Far above what the tests using this helper emit, so their counts reflect the rate and
        // not the cap.
        ps->maxParticles = 500;
        ps->Play();
        return ps;
    }
};

TEST_F(ParticleSystemTest, OneShotBurstPlaysOutAndEnds) {
    ParticleSystem* ps = Make(0.5f);
    ps->duration = 0.3f;
    ps->burstCount = 10;
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    // The burst is born inside Play, before any time is simulated.
    EXPECT_EQ(ps->ParticleCount(), 10u);
    ps->Simulate(0.4f); // the cycle is over, the particles still fly
    EXPECT_EQ(ps->ParticleCount(), 10u);
    // A one-shot system counts as playing until its last particle dies, not just until its cycle
    // ends.
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(0.2f); // all have lived their 0.5 s
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayDuringACycleDoesNothingButAfterItStartsAFreshOne) {
    ParticleSystem* ps = Make(2.f);
    ps->duration = 0.3f;
    ps->burstCount = 5;
    ps->Play();
    ps->Simulate(0.1f);
    ps->Play(); // still emitting: no second burst
    EXPECT_EQ(ps->ParticleCount(), 5u);
    ps->Simulate(0.3f);
    ASSERT_TRUE(ps->IsPlaying()); // cycle over, particles alive
    // IsPlaying is still true here, yet Play emits again: what blocks it is a running cycle, not
    // living particles. The 2 s life keeps the first five, so 5 + 5 = 10.
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, LoopingRateAndBurstsPerCycle) {
    // A life of 10 s outlasts the 2.5 s simulated, so the count equals the births.
    ParticleSystem* ps = Make(10.f);
    ps->loop = true;
    ps->duration = 1.f;
    ps->burstCount = 3;
    ps->emissionRate = 20.f;
    ps->maxParticles = 500;
    ps->Play();
    // Each step earns only 20 * 0.01 = 0.2 of a particle, so the fraction has to carry over
    // between steps or the rate would produce nothing.
    for (int i = 0; i < 250; ++i) ps->Simulate(0.01f); // 2.5 s: bursts at 0, 1 and 2 s
    EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 3 * 3 + 20 * 2.5, 1.0);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionSwitchGatesBirthsWithoutStopping) {
    ParticleSystem* ps = MakeStreaming(10.f, 10.f);
    ps->EnableEmission(false);
    EXPECT_FALSE(ps->IsEmitting());
    ps->Simulate(1.f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsPlaying());
    // The second spent switched off is not made up for: about 10 particles follow, not 20.
    ps->EnableEmission(true);
    ps->Simulate(1.f);
    EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 10.0, 1.0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveClearRemovesThem) {
    // The steps before Clear add up to 0.7 s, less than the 1 s life, so no particle dies of age
    // before then.
    ParticleSystem* ps = MakeStreaming(1.f, 50.f);
    ps->Simulate(0.5f);
    const std::size_t alive = ps->ParticleCount();
    ASSERT_GT(alive, 0u);
    ps->Stop();
    // Stop ends playing at once, even with particles alive, unlike a one-shot that runs out by
    // itself.
    EXPECT_FALSE(ps->IsPlaying());
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), alive); // none born, none old enough to die yet
    // Turning the switch on does not restart a stopped system; the count must not rise until Play
    // is called.
    ps->EnableEmission(true);
    ps->Simulate(0.1f);
    EXPECT_LE(ps->ParticleCount(), alive); // a stopped system emits whatever the switch says
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_GT(ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PoolIsBoundedAndReservedOnce) {
    ParticleSystem* ps = Make(0.25f);
    ps->maxParticles = 32;
    ps->loop = true;
    ps->duration = 0.1f;
    // More than the pool holds: 32 are born and the other 68 are dropped.
    ps->burstCount = 100;
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 32u);
    // Taken after Play, once the pool has been filled to its limit.
    const ParticleSystem::Particle* storage = ps->Particles().data();
    for (int i = 0; i < 200; ++i) {
        ps->Simulate(0.05f);
        ASSERT_LE(ps->ParticleCount(), 32u);
        // The data pointer of an empty container proves nothing, so it is compared only while
        // particles exist.
        if (ps->ParticleCount() > 0) {
            ASSERT_EQ(ps->Particles().data(), storage); // never reallocated
        }
    }
}

TEST_F(ParticleSystemTest, SameSeedAndPlaceGiveTheSameParticlesAndTheSharedRandomIsUntouched) {
    auto run = [&](glm::vec3 place) {
        ParticleSystem* ps = Make(1.f);
        ps->seed = 0; // derived from the salt and the place
        ps->startSpeed = {1.f, 5.f};
        ps->burstCount = 8;
        // The place must be set before Play, because the burst already draws from the seed derived
        // from it.
        ps->transform().SetPosition(place);
        ps->Play();
        ps->Simulate(0.3f);
        std::vector<glm::vec3> positions;
        // Taking the place away leaves only the random part, so c differs from a through its seed
        // and not merely through its position.
        for (const auto& p : ps->Particles()) positions.push_back(p.position - place);
        return positions;
    };
    Engine::Random::SeedGlobal(99);
    const auto a = run({1, 2, 3});
    const auto b = run({1, 2, 3});
    const auto c = run({5, 2, 3});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // A fresh generator with the same seed gives the number the shared one must give next; a
    // single draw by any of the three runs would shift it.
    Engine::Random expected(99);
    EXPECT_EQ(Engine::Random::Global().NextU64(), expected.NextU64());
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheObjectsUpAndFallUnderGravity) {
    ParticleSystem* ps = Make(5.f);
    // No spread and equal speed limits leave no chance in the velocity: it is exactly 2 along the
    // object's up.
    ps->spreadAngle = 0.f;
    ps->startSpeed = {2.f, 2.f};
    ps->gravity = {0.f, -10.f, 0.f};
    ps->burstCount = 3;
    ps->transform().SetRotation(Engine::EulerToQuat({90.f, 0.f, 0.f})); // up now points along +z
    ps->Play();
    for (const auto& p : ps->Particles()) EXPECT_NEAR(glm::distance(p.velocity, glm::vec3(0, 0, 2)), 0.f, 1e-4f);
    // Gravity adds -10 * 0.5 = -5 to a vertical speed of 0, and 0.5 s of a 5 s life puts the
    // colour at 0.1 of its gradient.
    ps->Simulate(0.5f);
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(p.velocity.y, -5.f, 1e-4f);
        EXPECT_NEAR(ps->ColorOf(p).a, ps->colorOverLifetime.Evaluate(0.1f).a, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, RunsOnScaledFrameTimeAndPlaysOnEnableWhenAsked) {
    ParticleSystem* ps = Make(0.5f);
    ps->burstCount = 4;
    ps->playOnEnable = true;
    // Make returns a component that is already enabled, so the object must go off and on for
    // playOnEnable to take effect.
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->ParticleCount(), 4u);
    Engine::Time::SetTimeScale(0.f);
    driver.RunFrames(60);
    EXPECT_EQ(ps->ParticleCount(), 4u); // paused: nobody ages
    // The scale is global, so time must run again before the 0.6 s below can outlast the 0.5 s
    // life.
    Engine::Time::SetTimeScale(1.f);
    driver.RunSeconds(0.6);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

} // namespace
