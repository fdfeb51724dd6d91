// The whole tutorial played headless through the touch screen: a simple driver steers the player's
// kart at each lesson's target the way a finger would, and the script ends in the director's win.
#include "tests/tutorial/TutorialFixture.h"

#include "arena/StageNode.h"
#include "powerups/PowerUpBox.h"
#include "ui/PanelGame.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace TutorialTesting {
namespace {

class TutorialScenarioTest : public TutorialFixture {
protected:
    // Steers at `goal` for one frame: a finger on the side to turn to, none when roughly aimed.
    void SteerAt(const glm::vec3& goal) {
        const glm::vec3 forward = player->vehicleModel->Forward();
        glm::vec3 to = goal - player->transform().Position();
        to.y = 0.f;
        const float side = glm::cross(glm::vec3(forward.x, 0.f, forward.z), to).y;
        const float cosine = glm::dot(glm::normalize(glm::vec3(forward.x, 0.f, forward.z)), glm::normalize(to));
        const int wanted = cosine > 0.97f ? 0 : (side > 0.f ? +1 : -1);
        if (wanted != _finger) {
            if (_finger != 0) Up(glm::vec2(HintPosition(_finger)));
            if (wanted != 0) Down(glm::vec2(HintPosition(wanted)));
            _finger = wanted;
        }
        driver.Step();
    }
    // Steers at the goal until `done` holds; false when `seconds` ran out first.
    template <class Done>
    bool DriveUntil(const std::function<glm::vec3()>& goal, Done done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) return true;
            SteerAt(goal());
        }
        return done();
    }
    glm::vec3 At(float x, float z) const { return Stage().transform().Position() + glm::vec3(x, 0.f, z); }
    float PlayerZ() const { return player->transform().Position().z - Stage().transform().Position().z; }

    int _finger = 0;
};

TEST_F(TutorialScenarioTest, SteerPushEscapeTakeTheBoxUseItAndPushTheLastKartsOff) {
    StartAndReachSteering();
    Hold(-1, 1.05);
    Hold(+1, 1.05);
    ASSERT_EQ(manager->TutorialPhase(), Phase::Push);

    // Push the practice kart three times; its yard keeps it on the first platform.
    Bunzo::BunzoController& practice = PracticeKart(0);
    ASSERT_TRUE(DriveUntil([&] { return practice.transform().Position(); },
                           [&] { return manager->TutorialPhase() == Phase::Fall; }, 40.0));
    EXPECT_TRUE(practice.gameObject()->ActiveSelf());

    // Out through the gap, over the bridge, into the refuge before the platform drops.
    ASSERT_TRUE(DriveUntil([&] { return At(0.f, 6.f); }, [&] { return PlayerZ() > 5.f; }, 8.0));
    ASSERT_TRUE(DriveUntil([&] { return At(0.f, 18.f); }, [&] { return PlayerZ() > 17.f; }, 5.0));
    EXPECT_TRUE(DriveUntil([&] { return At(0.f, 27.f); },
                           [&] { return manager->TutorialPhase() == Phase::PowerUp; }, 15.0));
    EXPECT_EQ(manager->PlayersFallen(), 1); // the practice kart went down with the platform
    EXPECT_GT(PlayerZ(), 20.f);             // the player's kart made it across

    // Through the opened fences to the box: the kart stops there until the power-up is used.
    ASSERT_TRUE(DriveUntil([&] { return Stage().powerUpBox->transform().Position(); },
                           [&] { return player->myRb->IsKinematic(); }, 15.0));
    EXPECT_EQ(HandText(), "Press here to use the power up");
    if (_finger != 0) Up(glm::vec2(HintPosition(_finger)));
    _finger = 0;
    driver.Step();
    Tap(ui.game->powerUpButton);
    Run(0.1);
    EXPECT_FALSE(player->myRb->IsKinematic());
    EXPECT_EQ(Notice(), "Push the other ones out");

    // Shove the last karts into the water: the second fall of the tutorial ends it.
    std::size_t next = 1;
    ASSERT_TRUE(DriveUntil(
        [&] {
            if (!PracticeKart(next).gameObject()->ActiveSelf() && next < 2) ++next;
            return PracticeKart(next).transform().Position();
        },
        [&] { return manager->TutorialPhase() == Phase::Finish; }, 40.0));
    Run(0.05);
    EXPECT_EQ(director->GameState(), Structs::GameState::GameOver);
    EXPECT_TRUE(profile->tutorialCompleted);
    Run(0.5);
    EXPECT_TRUE(manager->Finished());
    EXPECT_EQ(manager->Stage(), nullptr);
}

} // namespace
} // namespace TutorialTesting
