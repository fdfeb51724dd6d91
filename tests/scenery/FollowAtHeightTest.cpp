// An object kept over its target at a fixed height, in the same frame as the target moves.
#include <cmath>

#include <gtest/gtest.h>

#include "scenery/FollowAtHeight.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "core/GameManager.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

// Moves its object up and down and along x in Update, as gameplay would.
class Bobber : public Engine::Behaviour<Bobber> {
public:
    void Update() override {
        const float t = static_cast<float>(Engine::Time::GameTime());
        // Moves on all three axes, with the height swinging between -5 and 5, so a follower that
        // copied the target's height would be noticed.
        transform().SetPosition({2.f * t, 5.f * std::sin(3.f * t), -t});
    }
};

class FollowAtHeightTest : public TestSupport::GameTest {
protected:
    FollowAtHeightTest() { Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); } // runs the frame pass
};

// One target moves in Update and the other by a tween, so the follower has to act after both in
// the same frame. Acting earlier would leave it a frame behind: the bobbing kart moves 2 / 60,
// about 0.033 units along x per frame, far more than the float comparison allows.
TEST_F(FollowAtHeightTest, KeepsItsHeightAndMatchesATargetMovedByGameplayOrByATweenInTheSameFrame) {
    Engine::GameObject* bobbing = Engine::GameObject::Create("Kart");
    bobbing->AddComponent<Bobber>();
    Engine::GameObject* tweened = Engine::GameObject::Create("Podium");
    Engine::Tweens::Move(&tweened->transform(), {10.f, -8.f, 4.f}, 1.f);

    FollowAtHeight* followers[2] = {};
    Engine::GameObject* targets[2] = {bobbing, tweened};
    for (int i = 0; i < 2; ++i) {
        followers[i] = Engine::GameObject::Create("Ripple")->AddComponent<FollowAtHeight>();
        followers[i]->target = &targets[i]->transform();
        followers[i]->height = 0.25f;
    }
    // 90 frames are 1.5 s, so the follower is also checked after the one-second tween has ended.
    for (int frame = 0; frame < 90; ++frame) {
        driver.Step();
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 target = targets[i]->transform().Position();
            const glm::vec3 self = followers[i]->transform().Position();
            ASSERT_FLOAT_EQ(self.x, target.x) << "frame " << frame;
            ASSERT_FLOAT_EQ(self.z, target.z) << "frame " << frame;
            ASSERT_FLOAT_EQ(self.y, 0.25f) << "frame " << frame;
        }
    }
}

// The target is left unset, and frames still run: the follower must cope with that and change
// nothing, not even its height.
TEST_F(FollowAtHeightTest, WithoutATargetItStaysWhereItIs) {
    auto* follower = Engine::GameObject::Create("Ripple")->AddComponent<FollowAtHeight>();
    follower->transform().SetPosition({1.f, 2.f, 3.f});
    driver.RunFrames(3);
    EXPECT_EQ(follower->transform().Position(), glm::vec3(1.f, 2.f, 3.f));
}

} // namespace
