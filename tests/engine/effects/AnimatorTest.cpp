// Animator: typed parameters, the state machine's transitions and triggers, normalised time and
// poses that follow a copied hierarchy.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/effects/Animator.h"
#include "tests/support/GameTest.h"

using Engine::Animator;
using Mode = Engine::Animator::ConditionMode;

namespace {

// Drives one Animator through a small state graph: the fixture adds parameters, states and
// transitions, then each test sets parameters, calls Advance with a time step and reads the state
// back. A fresh animator starts in Idle, and a parameter change shows in the state only after the
// next Advance. The last test differs: there the driver runs frames, and a copied animator plays a
// state whose pose function moves a child object.
class AnimatorTest : public TestSupport::GameTest {
protected:
    AnimatorTest() {
        animator = Engine::GameObject::Create("kart")->AddComponent<Animator>();
        animator->AddFloat("speed");
        animator->AddBool("doFly");
        animator->AddInteger("rank", 3);
        animator->AddTrigger("doStart");
        animator->AddState("Idle", 1.f);
        animator->AddState("Drive", 0.5f);
        animator->AddState("Fly", 1.f);
        animator->AddState("Jump", 0.5f, false);
        animator->AddTransition({"Idle", "Drive", {{"speed", Mode::Greater, 0.1f}}});
        animator->AddTransition({"Drive", "Idle", {{"speed", Mode::Less, 0.1f}}});
        // An empty source name stands for any state. This transition is added after Drive to Idle
        // yet wins when both hold, so the order of adding does not decide between the two sorts.
        animator->AddTransition({"", "Fly", {{"doFly", Mode::If}}});
        animator->AddTransition({"Fly", "Idle", {{"doFly", Mode::IfNot}}});
        animator->AddTransition({"", "Jump", {{"doStart", Mode::If}}});
        // With no conditions, only the exit time of 1 counts: Jump lasts 0.5 s, does not loop, and
        // leaves once its normalised time reaches 1.
        animator->AddTransition({"Jump", "Idle", {}, 1.f});
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndUnknownNamesWarnOnce) {
    animator->SetFloat("speed", 0.75f);
    animator->SetBool("doFly", true);
    animator->SetInteger("rank", 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.75f);
    EXPECT_TRUE(animator->GetBool("doFly"));
    EXPECT_EQ(animator->GetInteger("rank"), 2);

    // Three sets and the later read of the same unknown name give one warning, and the wrongly
    // typed set of speed gives the second, hence the count of 2.
    for (int i = 0; i < 3; ++i) animator->SetFloat("sped", 1.f); // a typo, every frame
    animator->SetInteger("speed", 4);                           // the wrong type
    EXPECT_FLOAT_EQ(animator->GetFloat("sped"), 0.f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.75f);
    int warnings = 0;
    for (const auto& [level, line] : logLines)
        if (level == Engine::LogLevel::Warning) ++warnings;
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "'sped' is not a parameter"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "'speed' is a float parameter, asked for as integer"));
}

TEST_F(AnimatorTest, TransitionsFollowConditionsAndAnyStateComesFirst) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetFloat("speed", 0.5f);
    animator->Advance(0.02f);
    EXPECT_TRUE(animator->IsInState("Drive"));
    animator->SetBool("doFly", true);
    animator->SetFloat("speed", 0.f); // both Drive->Idle and any->Fly hold: any state wins
    animator->Advance(0.02f);
    EXPECT_TRUE(animator->IsInState("Fly"));
    animator->Advance(0.02f); // any-state transitions never re-enter the current state
    EXPECT_TRUE(animator->IsInState("Fly"));
    // Only the last step counts: 0.02 s of a 1 s state is 0.02. The step that entered Fly left its
    // time at zero.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.02f);
    animator->SetBool("doFly", false);
    animator->Advance(0.02f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggersStayUntilUsedAndExitTimeWaitsForTheStateToPlay) {
    animator->SetTrigger("doStart");
    EXPECT_TRUE(animator->GetTrigger("doStart"));
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_FALSE(animator->GetTrigger("doStart")); // used up by the transition
    // Jump was entered at time zero, so 0.4 s of its 0.5 s gives 0.8; the next 0.1 s brings it to
    // 1 and the same Advance leaves for Idle.
    animator->Advance(0.4f);
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_NEAR(animator->NormalizedTime(), 0.8f, 1e-5f);
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger("doStart");
    animator->ResetTrigger("doStart");
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PosesMoveTheCopysOwnPartsWithTheirNormalisedTime) {
    Engine::GameObject* body = Engine::GameObject::Create("body", &animator->transform());
    animator->targets.push_back(&body->transform());
    // The pose goes through the animator it is handed, not a captured body pointer; a captured
    // pointer would make the copy move the original's part. The target and the state must both be
    // added before Instantiate for the copy to have them.
    animator->AddState("Bob", 2.f, true, [](Animator& a, float t) {
        a.targets[0]->SetLocalPosition({0.f, t, 0.f});
    });
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*animator->gameObject());
    auto* copied = copy->GetComponent<Animator>();
    copied->Play("Bob");
    driver.RunSeconds(3.0); // 1.5 loops: the pose sees the fraction, about 0.5
    EXPECT_TRUE(copied->IsInState("Bob"));
    EXPECT_NEAR(copied->NormalizedTime(), 1.5f, 0.02f);
    EXPECT_NEAR(copy->transform().Find("body")->LocalPosition().y, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(body->transform().LocalPosition().y, 0.f); // the original's part never moved
}

} // namespace
