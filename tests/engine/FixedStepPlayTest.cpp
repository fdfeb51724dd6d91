// What decides play advances in fixed steps, whatever cuts the time into frames: a step source's
// touches reach the game within the step they are made in, fixed-step tweens move by the step, and
// WaitUntilInStep resumes on the step its condition came true. Each case runs at 30, 60 and 144
// frames a second and must give the same history, step by step.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

constexpr int kFrameRates[] = {30, 60, 144};

int StepIndex() { return static_cast<int>(std::lround(Time::FixedTime() / Time::FixedDeltaTime())); }

// Writes down, in every FixedUpdate, what the step sees.
class StepLog : public Behaviour<StepLog> {
public:
    std::vector<std::string> lines;
    std::string (*look)(const StepLog&) = nullptr;
    int pressesHeard = 0;
    bool fingerDown = false;
    float value = 0.f;
    int counter = 0;
    void FixedUpdate() override {
        ++counter;
        if (look) lines.push_back(std::to_string(StepIndex()) + " " + look(*this));
    }
};

// Two seconds of game time in frames of 1/fps s.
void RunTwoSeconds(World& world, int fps) {
    FrameDriver driver(world, 1.f / static_cast<float>(fps));
    driver.RunSeconds(2.0);
}

// Plays the case in a fresh world at every frame rate, with a step log in it, and expects the same
// history at each of them, step by step, over the steps both runs played: runs of whole frames end
// up to a frame apart in game time.
template <class Case>
void AtEveryFrameRate(Case play) {
    std::vector<std::string> first;
    for (const int fps : kFrameRates) {
        SCOPED_TRACE(testing::Message() << fps << " frames/s");
        World world;
        auto* log = GameObject::Create("log")->AddComponent<StepLog>();
        play(world, log, fps);
        if (fps == kFrameRates[0]) {
            first = log->lines;
            continue;
        }
        const std::size_t common = std::min(first.size(), log->lines.size());
        EXPECT_GE(common + 1, first.size()) << "a run played far fewer steps";
        EXPECT_EQ(std::vector<std::string>(log->lines.begin(), log->lines.begin() + common),
                  std::vector<std::string>(first.begin(), first.begin() + common));
    }
}

TEST(FixedStepPlayTest, AStepSourcesTouchesReachTheGameWithinTheirStep) {
    AtEveryFrameRate([](World& world, StepLog* log, int fps) {
        Input::AddPointerListener([log](PointerEvent& e) {
            if (e.type == PointerEventType::Down) ++log->pressesHeard;
            log->fingerDown = e.type != PointerEventType::Up;
        });
        log->look = [](const StepLog& l) {
            return std::to_string(l.pressesHeard) + (l.fingerDown ? " down" : " up");
        };
        // A finger that goes down on step 10 and up on step 20, and presses again on step 21.
        int calls = 0;
        Input::System().SetStepSource([&calls] {
            ++calls;
            const int step = StepIndex();
            if (step == 10 || step == 21) Input::InjectPointerDown(0, {5.f, 5.f});
            if (step == 20) Input::InjectPointerUp(0, {5.f, 5.f});
        });
        RunTwoSeconds(world, fps);
        EXPECT_EQ(calls, log->counter) << "the source acts once in every step";
        ASSERT_GE(log->lines.size(), 22u);
        EXPECT_EQ(log->lines[8], "9 0 up");
        EXPECT_EQ(log->lines[9], "10 1 down") << "the step that pressed plays on the press";
        EXPECT_EQ(log->lines[19], "20 1 up");
        EXPECT_EQ(log->lines[20], "21 2 down");
    });
}

TEST(FixedStepPlayTest, FixedStepTweensMoveByTheStepAndFrameTweensByTheFrame) {
    AtEveryFrameRate([](World& world, StepLog* log, int fps) {
        log->look = [](const StepLog& l) { return std::to_string(l.value); };
        float drawn = 0.f;
        Tweens::To<float>(
            log, [log] { return log->value; }, [log](float v) { log->value = v; }, 1.f, 0.3f)
            .SetEase(Ease::Linear)
            .SetFixedStep();
        Tweens::To<float>(
            log, [&drawn] { return drawn; }, [&drawn](float v) { drawn = v; }, 1.f, 0.3f)
            .SetEase(Ease::Linear);
        FrameDriver driver(world, 1.f / static_cast<float>(fps));
        driver.Step();
        // After one frame the frame tween has moved by the frame, the fixed one by the steps it held.
        EXPECT_NEAR(drawn, (1.f / static_cast<float>(fps)) / 0.3f, 1e-4f);
        EXPECT_NEAR(log->value, static_cast<float>(log->counter) * 0.02f / 0.3f, 1e-4f);
        driver.RunSeconds(1.0);
        EXPECT_FLOAT_EQ(log->value, 1.f);
        // Step k sees the tween after k - 1 steps of it.
        ASSERT_GE(log->lines.size(), 16u);
        EXPECT_EQ(log->lines[5], "6 " + std::to_string(5 * 0.02f / 0.3f));
    });
}

TEST(FixedStepPlayTest, FixedStepTweensHoldWhileThePauseHoldsTheSteps) {
    World world;
    auto* log = GameObject::Create("log")->AddComponent<StepLog>();
    Tweens::To<float>(
        log, [log] { return log->value; }, [log](float v) { log->value = v; }, 1.f, 0.3f)
        .SetEase(Ease::Linear)
        .SetFixedStep();
    FrameDriver driver(world);
    driver.RunFrames(6); // 0.1 s: five steps
    const float held = log->value;
    EXPECT_NEAR(held, 5 * 0.02f / 0.3f, 1e-4f);
    Time::SetTimeScale(0.f);
    driver.RunFrames(60);
    EXPECT_EQ(log->value, held);
    Time::SetTimeScale(1.f);
    driver.RunFrames(60);
    EXPECT_FLOAT_EQ(log->value, 1.f);
}

Routine WaitForSeven(StepLog* log, int* resumedAt) {
    co_await WaitUntilInStep([log] { return log->counter >= 7; });
    *resumedAt = StepIndex();
}

TEST(FixedStepPlayTest, WaitUntilInStepResumesOnTheStepItsConditionCameTrue) {
    AtEveryFrameRate([](World& world, StepLog* log, int fps) {
        int resumedAt = -1;
        log->StartRoutine(WaitForSeven(log, &resumedAt));
        RunTwoSeconds(world, fps);
        EXPECT_EQ(resumedAt, 7);
    });
}

} // namespace
