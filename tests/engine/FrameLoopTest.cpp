// Clock, fixed steps and time scale of the frame loop.
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace Engine;

namespace {

// Reads Time::DeltaTime() inside both callbacks, since the same call gives the fixed step in
// FixedUpdate and the scaled frame time in Update.
class StepCounter : public Behaviour<StepCounter> {
public:
    int fixedSteps = 0;
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(Time::DeltaTime());
    }
    void Update() override { frameDeltas.push_back(Time::DeltaTime()); }
};

TEST(FrameLoopTest, FixedStepsFollowAccumulatedScaledTime) {
    World world;
    FrameDriver driver(world); // 1/60 s frames
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    driver.RunFrames(60);
    // One second of frames holds fifty 0.02 s steps (give or take the one in flight).
    EXPECT_NEAR(counter->fixedSteps, 50, 1);
    for (float d : counter->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::RealTime(), 1.0, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 60u);
}

TEST(FrameLoopTest, TimeScaleStopsGameTimeButNotRealTime) {
    World world;
    FrameDriver driver(world);
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    // At scale zero, 30 frames of 1/60 s add 0.5 s of real time but nothing to game time, so no
    // fixed step falls due. Update still runs, with a delta of zero.
    Time::SetTimeScale(0.f);
    driver.RunFrames(30);
    EXPECT_EQ(counter->fixedSteps, 0);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
    EXPECT_NEAR(Time::RealTime(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(counter->frameDeltas.back(), 0.f);
    Time::SetTimeScale(2.f);
    driver.Step();
    EXPECT_NEAR(counter->frameDeltas.back(), 2.f / 60.f, 1e-6);
}

TEST(FrameLoopTest, ALongFrameRunsAtMostAThirdOfASecondOfSteps) {
    World world;
    FrameDriver driver(world);
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    // Game time takes at most 0.333 s from this 5 s frame. Dividing by 0.02 gives 16.65, so 16
    // whole steps run and the remaining 0.013 s is too short for another. Real time still counts
    // the full 5 s.
    driver.Step(5.f);
    EXPECT_EQ(counter->fixedSteps, 16);
    EXPECT_NEAR(Time::GameTime(), 0.333, 1e-5);
    EXPECT_NEAR(Time::RealTime(), 5.0, 1e-6);
}

} // namespace
