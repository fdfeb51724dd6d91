// Effects turned into what the renderer draws: particles carry their system's look and sort back to front;
// a trail becomes a strip that faces the camera, two vertices per point, as wide and as coloured as the
// trail says at each point's age.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/EffectBatcher.h"

using namespace Engine;

namespace {

TEST(RenderEffectBatcherTest, ParticlesKeepTheirSystemsLookAndSortFarthestFirst) {
    World world;
    GameObject* go = GameObject::Create("sparks");
    ParticleSettings streaks;
    streaks.shape = ParticleShape::Streak;
    streaks.glow = 0.6f;
    streaks.startSpeed = {4.f, 8.f};
    streaks.spreadAngle = 180.f;
    auto* system = go->AddComponent<ParticleSystem>(streaks);
    system->Emit(20);
    system->Simulate(0.05f); // spread them out along their flight
    EffectBatcher batcher;
    batcher.AddParticles(*system);
    const glm::vec3 eye(0.f, 0.f, -10.f), forward(0.f, 0.f, 1.f);
    batcher.SortParticles(eye, forward);
    const auto particles = batcher.Particles();
    ASSERT_EQ(particles.size(), system->ParticleCount());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_EQ(particles[i].shape, ParticleShape::Streak);
        EXPECT_EQ(particles[i].glow, 0.6f);
        if (i == 0) continue;
        EXPECT_GE(glm::dot(particles[i - 1].position - eye, forward), glm::dot(particles[i].position - eye, forward));
    }
    batcher.Clear();
    EXPECT_TRUE(batcher.Particles().empty());
}

TEST(RenderEffectBatcherTest, ATrailBecomesACameraFacingStripNarrowingWithAge) {
    World world;
    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    trail->time = 1.f;
    trail->width = 0.6f;
    trail->endWidth = 0.2f;
    trail->color = Gradient::Fade({1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 0.f});
    // Along +x at ground level, a point every 0.25 s.
    for (int i = 0; i < 4; ++i) trail->Sample({static_cast<float>(i), 0.f, 0.f}, 0.25 * i);
    EffectBatcher batcher;
    const glm::vec3 eye(1.5f, 10.f, 0.f); // looking down on it
    const double now = 0.75;
    batcher.AddTrail(*trail, eye, now);
    const RibbonBatch ribbons = batcher.Ribbons();
    ASSERT_EQ(ribbons.vertices.size(), 8u);
    ASSERT_EQ(ribbons.indices.size(), 3u * 2u * 3u); // two triangles between each pair of points
    for (std::size_t i = 0; i < 4; ++i) {
        const RibbonVertex& a = ribbons.vertices[2 * i];
        const RibbonVertex& b = ribbons.vertices[2 * i + 1];
        const float age = static_cast<float>(now - 0.25 * static_cast<double>(i));
        // Seen from above, the strip spreads across the ground (along z), centred on the point.
        EXPECT_NEAR(glm::distance(a.position, b.position), trail->WidthAt(age), 1e-4f);
        EXPECT_NEAR(a.position.y, 0.f, 1e-4f);
        EXPECT_NEAR(0.5f * (a.position.x + b.position.x), static_cast<float>(i), 1e-4f);
        EXPECT_EQ(a.color, trail->ColorAt(age));
        EXPECT_EQ(a.across, -b.across);
    }
    // A trail of one point draws nothing; a second trail goes into the same mesh after the first.
    auto* single = GameObject::Create("single")->AddComponent<TrailRenderer>();
    single->Sample({0.f, 0.f, 0.f}, 0.0);
    batcher.AddTrail(*single, eye, now);
    EXPECT_EQ(batcher.Ribbons().vertices.size(), 8u);
    batcher.AddTrail(*trail, eye, now);
    ASSERT_EQ(batcher.Ribbons().vertices.size(), 16u);
    const auto indices = batcher.Ribbons().indices;
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 15u);
    EXPECT_EQ(*std::min_element(indices.begin() + 18, indices.end()), 8u) << "the second strip starts after the first";
}

} // namespace
