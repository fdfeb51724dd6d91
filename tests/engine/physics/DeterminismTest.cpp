// The same scene stepped the same way ends in bit-identical poses and the same trigger reports, and
// what drawing asks between the steps (where a shadow falls) changes nothing of it.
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

// A post that play moves in every step, as a kart's code moves its kart before the physics runs.
class StepPusher : public Behaviour<StepPusher> {
public:
    void FixedUpdate() override {
        const glm::vec3 p = transform().Position();
        transform().SetPosition({p.x, p.y, p.z + 0.03f});
    }
};

// What a frame asks of the physics between its steps, as drawing a shadow does.
enum class BetweenSteps { Nothing, SteppedQuery, SyncingQuery };

// A 19-tile arena, six balls thrown across it, a kinematic sweeper moved between the steps, a post
// moved inside them and triggers riding the balls.
Outcome RunScene(BetweenSteps between = BetweenSteps::Nothing) {
    Outcome outcome;
    g_reports = &outcome.reports;
    {
        World world;
        FrameDriver driver(world, Clock::kFixedStep);
        const float size = 2.f;
        for (int q = -2; q <= 2; ++q) {
            for (int r = -2; r <= 2; ++r) {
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
            ball->transform().SetPosition({static_cast<float>(i) - 2.5f, 1.f + 0.3f * static_cast<float>(i), 0.5f});
            ball->AddComponent<SphereCollider>()->SetRadius(0.6f);
            auto* body = ball->AddComponent<Rigidbody>();
            body->SetVelocity({std::sin(static_cast<float>(i)) * 6.f, 0.f, std::cos(static_cast<float>(i)) * 6.f});
            body->SetDrag(0.3f);
            GameObject* sensor = GameObject::Create("sensor" + std::to_string(i), &ball->transform());
            auto* trigger = sensor->AddComponent<SphereCollider>();
            trigger->SetIsTrigger(true);
            trigger->SetRadius(0.9f);
            sensor->AddComponent<NamedLog>();
            balls.push_back(body);
        }
        GameObject* post = GameObject::Create("post");
        post->transform().SetPosition({1.f, 0.5f, -6.f});
        post->AddComponent<BoxCollider>()->SetSize({0.6f, 1.f, 0.6f});
        post->AddComponent<Rigidbody>()->SetKinematic(true);
        post->AddComponent<StepPusher>();
        GameObject* sweeper = GameObject::Create("sweeper");
        sweeper->AddComponent<BoxCollider>()->SetSize({0.5f, 1.f, 8.f});
        sweeper->AddComponent<Rigidbody>()->SetKinematic(true);
        for (int step = 0; step < 300; ++step) {
            sweeper->transform().SetPosition({-8.f + 0.05f * static_cast<float>(step), 0.5f, 0.f});
            RaycastHit hit;
            for (Rigidbody* ball : balls) {
                const glm::vec3 from = ball->Position() + glm::vec3(0.f, 0.5f, 0.f);
                if (between == BetweenSteps::SteppedQuery) Physics::RaycastAsStepped(from, {0.f, -1.f, 0.f}, hit, 20.f);
                if (between == BetweenSteps::SyncingQuery) Physics::Raycast(from, {0.f, -1.f, 0.f}, hit, 20.f);
            }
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

// A query that syncs moves Bullet's bookkeeping forward at another moment than the step would, and
// that alone changes the outcome; the stepped query (what drawing uses) leaves it bit for bit alone.
TEST(PhysicsDeterminismTest, QueriesAsSteppedBetweenTheStepsChangeNothing) {
    const Outcome alone = RunScene();
    const Outcome stepped = RunScene(BetweenSteps::SteppedQuery);
    ASSERT_EQ(alone.poses.size(), stepped.poses.size());
    EXPECT_EQ(std::memcmp(alone.poses.data(), stepped.poses.data(), alone.poses.size() * sizeof(float)), 0);
    EXPECT_EQ(alone.reports, stepped.reports);
    const Outcome synced = RunScene(BetweenSteps::SyncingQuery);
    ASSERT_EQ(alone.poses.size(), synced.poses.size());
    EXPECT_NE(std::memcmp(alone.poses.data(), synced.poses.data(), alone.poses.size() * sizeof(float)), 0)
        << "the scene no longer tells a syncing query from none";
}

} // namespace
