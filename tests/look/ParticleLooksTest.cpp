// The game's particle effects: every one plays and draws something, and no two share a seed at one place.
#include <set>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "look/ParticleLooks.h"
#include "tests/support/GameTest.h"

using Engine::ParticleSystem;
using Scrumble::Game::Look::ParticleLook;
using Scrumble::Game::Look::ParticleLooks;

namespace {

// Runs the listed particle looks through a real ParticleSystem and compares their seed salts. Both
// tests loop over this hand-written list, so a new look is covered only once it is added here.
constexpr ParticleLook kLooks[] = {ParticleLook::Dust,  ParticleLook::Smoke,    ParticleLook::Sparks, ParticleLook::Splash,
                                   ParticleLook::Burst, ParticleLook::Confetti, ParticleLook::Flames};

class ParticleLooksTest : public TestSupport::GameTest {};

TEST_F(ParticleLooksTest, EveryLookPlaysParticlesThatCanBeSeen) {
    for (ParticleLook look : kLooks) {
        auto* ps = Engine::GameObject::Create("fx")->AddComponent<ParticleSystem>(ParticleLooks::Of(look));
        ps->Play();
        // Advances the effect by hand, without running frames; a look that emits nothing in its
        // first 0.2 s fails the count below.
        ps->Simulate(0.2f);
        EXPECT_GT(ps->ParticleCount(), 0u) << static_cast<int>(look);
        for (const auto& p : ps->Particles()) {
            EXPECT_GT(ps->SizeOf(p), 0.f);
            EXPECT_GT(p.lifetime, 0.f);
        }
    }
}

TEST_F(ParticleLooksTest, TwoLooksPlayedAtOnePlaceDrawDifferentChances) {
    std::set<std::uint32_t> salts;
    for (ParticleLook look : kLooks) salts.insert(ParticleLooks::Of(look).seedSalt);
    // A set drops duplicates: two equal salts among the seven looks would leave six.
    EXPECT_EQ(salts.size(), std::size(kLooks));
}

} // namespace
