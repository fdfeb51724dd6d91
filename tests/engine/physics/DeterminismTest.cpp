// The same scene stepped the same way ends in bit-identical poses and the same trigger reports.
#include <cmath>
#include <cstring>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

// Each ball adds ten floats to poses: position, rotation in the order w, x, y, z, then velocity.
struct Outcome {
    std::vector<float> poses;
    std::vector<std::string> reports; // "trigger<-other" in the order they were made
};

// Lets the log components reach the running scene's list; while it is null their reports are
// dropped.
std::vector<std::string>* g_reports = nullptr;

class NamedLog : public Behaviour<NamedLog> {
public:
    void OnTriggerEnter(Collider* other) override {
        // Names are kept instead of pointers, because the two runs build different objects whose
        // addresses say nothing about sameness.
        if (g_reports) g_reports->push_back(gameObject()->Name() + "<-" + other->gameObject()->Name());
    }
};

// A 19-tile arena, six balls thrown across it, a kinematic sweeper and triggers riding the balls.
Outcome RunScene() {
    Outcome outcome;
    g_reports = &outcome.reports;
    {
        // The inner scope ends the world before g_reports is cleared. The outcome holds only
        // copied floats and strings, so it outlives the world.
        World world;
        FrameDriver driver(world, Clock::kFixedStep);
        const float size = 2.f;
        for (int q = -2; q <= 2; ++q) {
            for (int r = -2; r <= 2; ++r) {
                // Cuts two opposite corners off the 5 by 5 grid: q = 2, r = 1 sums to 3 and is
                // skipped, as are five others, which leaves 19.
                if (std::abs(q + r) > 2) continue;
                GameObject* tile = GameObject::Create("tile");
                tile->transform().SetPosition({size * std::sqrt(3.f) * (static_cast<float>(q) + static_cast<float>(r) / 2.f),
                                               -0.5f, size * 1.5f * static_cast<float>(r)});
                tile->AddComponent<HexPrismCollider>()->SetCircumradius(size);
            }
        }
        std::vector<Rigidbody*> balls;
        for (int i = 0; i < 6; ++i) {
            GameObject* ball = GameObject::Create("ball" + std::to_string(i));
            // Neighbouring balls start √(1 + 0.09) ≈ 1.04 apart, less than two radii of 0.6, so
            // they overlap from the first step and have to be pushed apart.
            ball->transform().SetPosition({static_cast<float>(i) - 2.5f, 1.f + 0.3f * static_cast<float>(i), 0.5f});
            ball->AddComponent<SphereCollider>()->SetRadius(0.6f);
            auto* body = ball->AddComponent<Rigidbody>();
            body->SetVelocity({std::sin(static_cast<float>(i)) * 6.f, 0.f, std::cos(static_cast<float>(i)) * 6.f});
            body->SetDrag(0.3f);
            GameObject* sensor = GameObject::Create("sensor" + std::to_string(i), &ball->transform());
            auto* trigger = sensor->AddComponent<SphereCollider>();
            trigger->SetIsTrigger(true);
            // Reaches 0.3 beyond the ball's own surface of 0.6, so the sensor meets a neighbour
            // before the balls touch.
            trigger->SetRadius(0.9f);
            sensor->AddComponent<NamedLog>();
            balls.push_back(body);
        }
        GameObject* sweeper = GameObject::Create("sweeper");
        sweeper->AddComponent<BoxCollider>()->SetSize({0.5f, 1.f, 8.f});
        sweeper->AddComponent<Rigidbody>()->SetKinematic(true);
        for (int step = 0; step < 300; ++step) {
            // The path depends on the step number alone, from x = -8 to 6.95, so no measured time
            // can make the runs differ.
            sweeper->transform().SetPosition({-8.f + 0.05f * static_cast<float>(step), 0.5f, 0.f});
            driver.Step();
        }
        for (Rigidbody* body : balls) {
            const glm::vec3 p = body->Position();
            const glm::quat q = body->Rotation();
            const glm::vec3 v = body->Velocity();
            outcome.poses.insert(outcome.poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
        }
    }
    g_reports = nullptr;
    return outcome;
}

TEST(PhysicsDeterminismTest, TwoIdenticalRunsGiveBitIdenticalPosesAndReports) {
    const Outcome first = RunScene();
    const Outcome second = RunScene();
    ASSERT_EQ(first.poses.size(), second.poses.size());
    // Comparing bytes leaves no tolerance for drift and even tells 0 from -0. The size check
    // before it must stop the test, or memcmp could read past the shorter vector.
    EXPECT_EQ(std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(float)), 0);
    EXPECT_EQ(first.reports, second.reports);
    EXPECT_FALSE(first.reports.empty()); // the balls did meet each other and the sweeper
}

} // namespace
