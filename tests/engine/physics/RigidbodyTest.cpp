// Rigidbody motion: gravity, force modes, drag, kinematic bodies and constraints.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/MathUtil.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

class PhysicsRigidbodyTest : public PhysicsFixture {};

TEST_F(PhysicsRigidbodyTest, FallsUnderGravityOneStepPerFixedStepAndComesToRestOnTheFloor) {
    Rigidbody* falling = Ball("falling", {0, 100, 0});
    Rigidbody* floating = Ball("floating", {10, 100, 0});
    floating->SetUseGravity(false);
    Rigidbody* dropped = Ball("dropped", {-10, 3, 0});
    Floor(0.f);

    Steps(50);
    // Semi-implicit Euler: after n steps of dt, v = g·n·dt and the drop is g·dt²·n(n+1)/2.
    const float drop = 9.81f * 0.02f * 0.02f * 50.f * 51.f / 2.f;
    ExpectNear(falling->transform().Position(), {0, 100 - drop, 0}, 1e-3f);
    ExpectNear(falling->Velocity(), {0, -9.81f, 0}, 1e-3f);
    ExpectNear(floating->transform().Position(), {10, 100, 0});

    Steps(100);
    EXPECT_NEAR(dropped->Position().y, 0.5f, 0.05f); // resting on the floor, radius 0.5
    EXPECT_LT(glm::length(dropped->Velocity()), 0.05f);
}

TEST_F(PhysicsRigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float atOnce;     // x velocity right after AddForce
        float afterStep;  // x velocity after one step
    };
    // Mass 2, value 4 along x, step 0.02.
    const Case cases[] = {
        {ForceMode::Force, 0.f, 4.f / 2.f * 0.02f},
        {ForceMode::Acceleration, 0.f, 4.f * 0.02f},
        {ForceMode::Impulse, 4.f / 2.f, 4.f / 2.f},
        {ForceMode::VelocityChange, 4.f, 4.f},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody* body = Ball("body", {10.f * static_cast<float>(bodies.size()), 0, 0});
        body->SetUseGravity(false);
        body->SetMass(2.f);
        body->AddForce({4, 0, 0}, c.mode);
        bodies.push_back(body);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].mode));
        ExpectNear(bodies[i]->Velocity(), {cases[i].atOnce, 0, 0}, 1e-6f);
    }
    Steps(1);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].mode));
        ExpectNear(bodies[i]->Velocity(), {cases[i].afterStep, 0, 0}, 1e-6f);
    }
}

TEST_F(PhysicsRigidbodyTest, DragKeepsOneOverOnePlusDragTimesStepPerStep) {
    Rigidbody* body = Ball("body", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetDrag(2.f);
    body->SetAngularDrag(1.f);
    body->SetVelocity({10, 0, 0});
    body->SetAngularVelocity({0, 5, 0});
    ExpectNear(body->Velocity(), {10, 0, 0}); // visible before any step
    Steps(2);
    EXPECT_NEAR(body->Velocity().x, 10.f / (1.04f * 1.04f), 1e-4f);
    EXPECT_NEAR(body->AngularVelocity().y, 5.f / (1.02f * 1.02f), 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyIgnoresForcesFollowsItsTransformAndPushes) {
    Rigidbody* paddle = Box("paddle", {-2, 0, 0}, {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    paddle->SetKinematic(true);
    paddle->SetVelocity({5, 0, 0});
    paddle->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(paddle->Velocity(), glm::vec3(0.f));
    Steps(10);
    ExpectNear(paddle->Position(), {-2, 0, 0}, 0.f); // no gravity, no forces

    // A query sees the transform's new place at once.
    paddle->transform().SetPosition({-2, 5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);

    // Moved by its transform step by step, it shoves a resting ball in its way.
    Rigidbody* ball = Ball("ball", {0.2f, 0, 0});
    ball->SetUseGravity(false);
    paddle->transform().SetPosition({-2, 0, 0});
    for (int i = 0; i < 20; ++i) { // its right face sweeps from x = -1.5 to 0.5, through the ball
        paddle->transform().Translate({0.1f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_GT(ball->Velocity().x, 1.f);
    EXPECT_GT(ball->Position().x, 0.9f);

    // MovePosition lands during the next step, not before.
    const glm::vec3 before = paddle->Position();
    paddle->MovePosition({3, 3, 3});
    ExpectNear(paddle->Position(), before, 0.f);
    Steps(1);
    ExpectNear(paddle->Position(), {3, 3, 3});

    // Turned dynamic again it starts at rest and falls.
    paddle->SetKinematic(false);
    EXPECT_EQ(paddle->Velocity(), glm::vec3(0.f));
    Steps(5);
    EXPECT_LT(paddle->Position().y, 3.f);
}

TEST_F(PhysicsRigidbodyTest, ConstraintsFreezeMotionAlongAndAboutWorldAxes) {
    // Two balls dropped on a slope: the free one rolls off sideways, the constrained one only sinks.
    Box("slope", {0, 0, 0}, {20, 1, 20})->transform().SetEulerAngles({0, 0, 30});
    Rigidbody* free = Ball("free", {0, 3, 0});
    Rigidbody* pinned = Ball("pinned", {0, 3, 5});
    pinned->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                           RigidbodyConstraints::FreezeRotation);
    pinned->SetVelocity({3, 0, 3}); // frozen axes drop the push at once
    pinned->SetAngularVelocity({1, 2, 3});
    ExpectNear(pinned->Velocity(), {0, 0, 0}, 0.f);

    Steps(100);
    EXPECT_GT(std::abs(free->Position().x), 1.f);
    EXPECT_EQ(pinned->Position().x, 0.f);
    EXPECT_EQ(pinned->Position().z, 5.f);
    EXPECT_LT(pinned->Position().y, 3.f);
    const glm::quat rotation = pinned->Rotation();
    EXPECT_FLOAT_EQ(std::abs(rotation.w), 1.f);
}

} // namespace
