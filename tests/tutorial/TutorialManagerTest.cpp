// The tutorial script: set-up, the timed notices, the steering lesson's timer and hand, respawns,
// falls that end it, the box stop, the arrows and the fences.
#include "tests/tutorial/TutorialFixture.h"

#include "arena/StageNode.h"
#include "powerups/PowerUpBox.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "ui/UiPlace.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace TutorialTesting {
namespace {

// Plays the tutorial script lesson by lesson and checks its phase, notices, hand, arrows and
// fences along the way. The phases run from Input through Push, Fall and PowerUp to Finish, and
// the fixture's Reach helpers bring the script to the start of a lesson, each building on the one
// before. Pushes, pick-ups and uses are cast as events, so no collision has to be staged for them,
// while falls come from drowning a kart or dropping its platform. Short runs after an event give
// the script frames to react before its results are read.
class TutorialManagerTest : public TutorialFixture {};

TEST_F(TutorialManagerTest, SetupBuildsTheStageUnderTheGameSceneAndWaitsAtCheckpointZero) {
    StartTutorial();
    ASSERT_NE(manager->Stage(), nullptr);
    EXPECT_EQ(Stage().transform().Parent(), gameScene);
    EXPECT_EQ(director->GameState(), Structs::GameState::Tutorial);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Input);
    EXPECT_EQ(manager->Info(), "Press here to turn Left");
    EXPECT_FALSE(player->autoMove);
    EXPECT_EQ(player->transform().Position(), Stage().bunzoCheckPoints[0]->Position());
    EXPECT_TRUE(Active(ui.tutorial->tutorialBlock));
    for (Engine::Image* arrow : manager->tutorialArrowList) EXPECT_FALSE(Active(arrow));
    // There are exactly two arrow slots, and neither has a target until a lesson sets one.
    EXPECT_EQ(manager->ArrowTargets(), std::vector<Engine::Transform*>(2, nullptr));
    // The practice karts stand where the template put them, passive and without a bumper.
    for (Bunzo::BunzoController* kart : Stage().tutorialBunzos) {
        EXPECT_FALSE(kart->autoMove);
        // The practice karts share the id -1, which is why other tests cast events with -1 to
        // stand for a kart that is not the player's.
        EXPECT_EQ(kart->bunzoData.BunzoId, -1);
        EXPECT_FALSE(kart->bumper->gameObject()->ActiveSelf());
        EXPECT_TRUE(kart->CanMove());
    }
    // Waiting on its spot through the opening notices, the kart does not drive.
    Run(10.5);
    // 10.5 s is still short of the steering lesson at 11 s, where autoMove goes on.
    EXPECT_LT(glm::distance(player->transform().Position(), Stage().bunzoCheckPoints[0]->Position()), 0.5f);
}

TEST_F(TutorialManagerTest, OpeningNoticesFollowTheirTimesAndTheSteeringLessonLowersTheBlocker) {
    StartTutorial();
    const std::pair<double, const char*> notices[] = {
        {1.1, "Hi, I'm Bunzo"},
        {3.1, "Please help me to be the last one standing"},
        {7.1, "I'll move by my own, you just need to help me turn"},
    };
    double now = 0.0;
    for (const auto& [at, text] : notices) {
        // Each notice is checked on both sides of its start. For the second one, 3.1 - 1.1 - 0.2 =
        // 1.8 s leads to 2.9 s, where the old text must still stand, and 0.2 s more leads to 3.1
        // s, where the new one must show.
        Run(at - now - 0.2);
        EXPECT_NE(Notice(), text) << "too early at " << at - 0.2;
        Run(0.2);
        EXPECT_EQ(Notice(), text);
        now = at;
    }
    // From 7.1 s this runs 3.7 s to 10.8 s, just before the lesson; the 0.3 s below then crosses
    // its start at 11 s.
    Run(kSteeringLessonAt - now - 0.2);
    EXPECT_TRUE(Active(ui.tutorial->tutorialBlock));
    Run(0.3);
    EXPECT_FALSE(Active(ui.tutorial->tutorialBlock));
    EXPECT_TRUE(player->autoMove);
    EXPECT_EQ(HandText(), "Press here to turn Left");
    EXPECT_TRUE(Hand().ClickLoop().IsActive());
}

TEST_F(TutorialManagerTest, SteeringTimeAddsUpAcrossInterruptionsAndEachStepNeedsAFullSecond) {
    StartAndReachSteering();
    Hold(-1, 0.6);
    Hold(+1, 2.0); // the wrong way: the timer neither grows nor drops
    EXPECT_EQ(manager->HandPosIndex(), 0);
    EXPECT_NEAR(manager->InputTimer(), 0.6f, 0.05f);
    // 0.6 + 0.5 = 1.1 s to the left in total, so the first step is complete although neither hold
    // lasted a second.
    Hold(-1, 0.5);
    EXPECT_EQ(manager->HandPosIndex(), 1);
    EXPECT_EQ(manager->Info(), "Press here to turn Right");

    Hold(+1, 0.9);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Input);
    Hold(-1, 1.5);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Input);
    // 0.9 + 0.15 = 1.05 s to the right. The long hold to the left in between neither counted for
    // this step nor wiped out what it had gathered.
    Hold(+1, 0.15);
    EXPECT_EQ(manager->HandPosIndex(), 2);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Push);
    // The info text keeps pace with the hand index, not the phase: at index 2 it already holds the
    // power-up hint while the pushing lesson is only beginning.
    EXPECT_EQ(manager->Info(), "Press here to use the power up");
}

TEST_F(TutorialManagerTest, TheHandHidesWhileTheFingerIsDownAndComesBackAtTheCurrentStep) {
    StartAndReachSteering();
    Press(-1);
    EXPECT_FALSE(Hand().ClickLoop().IsActive());
    EXPECT_EQ(HandText(), "");
    // Long enough to complete the first step with the finger still down, so the hand has to come
    // back at a different place from the one it left.
    Run(1.1);
    Lift(-1);
    // Released on step 1: the hand taps the right-turn place with its hint.
    EXPECT_EQ(manager->HandPosIndex(), 1);
    EXPECT_TRUE(Hand().ClickLoop().IsActive());
    EXPECT_EQ(HandText(), "Press here to turn Right");
    const glm::vec3 finger = UI::UiPlace::WorldPosition(*Hand().fingerPivot);
    EXPECT_NEAR(finger.x, HintPosition(+1).x, 0.5f);
    EXPECT_NEAR(finger.y, HintPosition(+1).y, 0.5f);

    Hold(+1, 1.1);
    // The lesson is over: a release points at nothing any more.
    EXPECT_EQ(manager->TutorialPhase(), Phase::Push);
    EXPECT_FALSE(Hand().ClickLoop().IsActive());
}

TEST_F(TutorialManagerTest, PushLessonOpensFencePairZeroAndPointsAtThePracticeKart) {
    ReachPushLesson();
    EXPECT_EQ(Notice(), "Now try to push that Bunzo");
    EXPECT_TRUE(player->arrow->ActiveSelf());
    EXPECT_EQ(manager->ArrowTargets()[0], &PracticeKart(0).transform());
    Run(0.1);
    // The arrow's canvas follows its target at a height of 2.5; the run before this gives it
    // frames to get there.
    EXPECT_NEAR(glm::distance(manager->canvasTutorialList[0]->transform().Position(),
                              PracticeKart(0).transform().Position() + glm::vec3(0.f, 2.5f, 0.f)),
                0.f, 1e-3f);
    const auto& fences = Stage().fences;
    // Fences open in pairs: 0 and 1 here, 2 and 3 not before the power-up lesson.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fences[i]->Constraints(), Engine::RigidbodyConstraints::None);
        EXPECT_EQ(fences[i]->gameObject()->Layer(), kOpenedFenceLayer);
        // Opening also throws the fence along its own forward direction, so it clears the gap
        // instead of just coming loose.
        EXPECT_GT(glm::dot(fences[i]->Velocity(), fences[i]->transform().Forward()), 5.f);
    }
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(fences[i]->Constraints(), Engine::RigidbodyConstraints::FreezeAll);
        EXPECT_EQ(fences[i]->gameObject()->Layer(), Engine::Physics::NameToLayer("Obstacle"));
    }
    // An opened fence meets nothing a kart is made of, nor the floor it stood on.
    const Engine::LayerMatrix layers = Engine::LayerMatrix::LoadAsset();
    for (int layer : {8, 9, 10, 11, 13, 16}) EXPECT_FALSE(layers.Collides(kOpenedFenceLayer, layer)) << layer;
}

TEST_F(TutorialManagerTest, PlayerFallsRespawnAtCheckpointZeroUntilTheEscapeNoticeThenAtOne) {
    ReachPushLesson();
    Drown(*player);
    EXPECT_TRUE(player->gameObject()->ActiveSelf());
    EXPECT_NEAR(glm::distance(player->transform().Position(), Stage().bunzoCheckPoints[0]->Position()), 0.f, 0.5f);
    // The player's own fall leads to a respawn and is left out of the count that ends the
    // tutorial.
    EXPECT_EQ(manager->PlayersFallen(), 0);

    for (int i = 0; i < 3; ++i) EventsManager::CastPlayerPush(player->bunzoData.BunzoId);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Fall);
    // The phase is read straight after the third push, but the checkpoint and the notice are given
    // a moment of script time first.
    Run(0.05);
    EXPECT_EQ(manager->CurrentCheckpoint(), 1);
    EXPECT_EQ(Notice(), "The first platform is going to fall, Get out of there!");
    Drown(*player);
    EXPECT_NEAR(glm::distance(player->transform().Position(), Stage().bunzoCheckPoints[1]->Position()), 0.f, 0.5f);
}

TEST_F(TutorialManagerTest, PushesCountOnlyForThePlayersKartAndOnlyInThePushLesson) {
    ReachPushLesson();
    EventsManager::CastPlayerPush(-1);
    EventsManager::CastPlayerPush(player->bunzoData.BunzoId);
    EventsManager::CastPlayerPush(player->bunzoData.BunzoId);
    // Three casts, two counted: the one with id -1 is ignored. The next push by the player is the
    // third and ends the lesson.
    EXPECT_EQ(manager->PlayerPushes(), 2);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Push);
    EventsManager::CastPlayerPush(player->bunzoData.BunzoId);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Fall);
    Run(0.05);
    // A fourth push comes in the Fall phase and must leave the count at 3.
    EventsManager::CastPlayerPush(player->bunzoData.BunzoId);
    EXPECT_EQ(manager->PlayerPushes(), 3);
}

TEST_F(TutorialManagerTest, KartDroppingWithTheFirstPlatformCountsAndOneMoreFallEndsTheTutorial) {
    ReachEscapeLesson();
    EXPECT_EQ(manager->ArrowTargets()[0], &Stage().mapNodes[1]->transform());
    Run(3.0);
    EXPECT_FALSE(Stage().mapNodes[0]->isEnabled);
    // The platform is already disabled; this gives the kart that stood on it time to reach the
    // water.
    Run(5.0);
    // The practice kart went down with its platform, before the power-up lesson.
    EXPECT_FALSE(PracticeKart(0).gameObject()->ActiveSelf());
    EXPECT_EQ(manager->PlayersFallen(), 1);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Fall);
    Run(4.2);
    EXPECT_EQ(manager->TutorialPhase(), Phase::PowerUp);
    EXPECT_EQ(Notice(), "Now try to hit the Box in the other platform");
    EXPECT_EQ(manager->ArrowTargets()[0], &Stage().powerUpBox->transform());
    // The second fence pair opens within two seconds of the box notice, not together with it.
    Run(2.0);
    EXPECT_EQ(Stage().fences[2]->gameObject()->Layer(), kOpenedFenceLayer);

    Drown(PracticeKart(1));
    // One fall with the platform and one here make two, which ends the tutorial. The phase changes
    // at once, while the director's state is read after a short run.
    EXPECT_EQ(manager->PlayersFallen(), 2);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Finish);
    Run(0.05);
    EXPECT_EQ(director->GameState(), Structs::GameState::GameOver);
    EXPECT_TRUE(profile->tutorialCompleted);
    EXPECT_FALSE(player->arrow->ActiveSelf());
    for (Engine::Image* arrow : manager->tutorialArrowList) EXPECT_FALSE(Active(arrow));
    // Falls after the end are no longer counted.
    EventsManager::CastPlayerFall(-1);
    EXPECT_EQ(manager->PlayersFallen(), 2);
    // Winding up takes longer than the game-over state: within this half second the manager
    // reports that it has finished and gives up its stage.
    Run(0.5);
    EXPECT_TRUE(manager->Finished());
    EXPECT_EQ(manager->Stage(), nullptr);
}

TEST_F(TutorialManagerTest, OnlyTheFirstPickUpStopsTheKartAndEveryUsePointsAtTheLastKarts) {
    ReachEscapeLesson();
    const glm::vec3 button =
        UI::UiPlace::WorldPosition(*ui.game->powerUpButton->gameObject()->GetComponent<Engine::RectTransform>());
    EventsManager::CastPlayerGetPowerUp(player->bunzoData.BunzoId);
    EXPECT_EQ(HandText(), "Press here to use the power up");
    EXPECT_NEAR(UI::UiPlace::WorldPosition(*Hand().fingerPivot).x, button.x, 0.5f);
    // The stop has two parts, autoMove off and a kinematic body, and the use below must undo both.
    EXPECT_FALSE(player->autoMove);
    EXPECT_TRUE(player->myRb->IsKinematic());

    EventsManager::CastPlayerUsePowerUp(player->bunzoData.BunzoId);
    EXPECT_EQ(Notice(), "Push the other ones out");
    EXPECT_FALSE(Hand().ClickLoop().IsActive());
    EXPECT_TRUE(player->autoMove);
    EXPECT_FALSE(player->myRb->IsKinematic());
    // With FirstTimeBox false, the second pick-up below brings the hand back but leaves the kart
    // driving.
    EXPECT_FALSE(manager->FirstTimeBox());

    EventsManager::CastPlayerGetPowerUp(player->bunzoData.BunzoId);
    EXPECT_TRUE(Hand().ClickLoop().IsActive());
    EXPECT_EQ(HandText(), "Press here to use the power up");
    EXPECT_TRUE(player->autoMove);
    EXPECT_FALSE(player->myRb->IsKinematic());
    // Another kart's pick-up is none of the tutorial's business.
    EventsManager::CastPlayerUsePowerUp(player->bunzoData.BunzoId);
    // The use just before has hidden the hand, so a hand wrongly raised by this pick-up would
    // show.
    EventsManager::CastPlayerGetPowerUp(-1);
    EXPECT_FALSE(Hand().ClickLoop().IsActive());
}

TEST_F(TutorialManagerTest, AfterTheUseArrowOneBobsOverKartTwoAndArrowZeroStandsStillOverKartOne) {
    ReachEscapeLesson();
    EventsManager::CastPlayerUsePowerUp(player->bunzoData.BunzoId);
    auto arrowY = [&](int i) {
        return manager->tutorialArrowList[i]->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition.y;
    };
    // Both start outside the expected range of 0 to 0.5, so the first frame replaces them.
    float lowest = 1.f, highest = -1.f;
    for (int frame = 0; frame < 40; ++frame) {
        driver.Step();
        EXPECT_EQ(arrowY(0), 0.f);
        lowest = std::min(lowest, arrowY(1));
        highest = std::max(highest, arrowY(1));
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.4f);
    // The bob peaks at 0.5; the small extra allows for rounding.
    EXPECT_LE(highest, 0.5f + 1e-4f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Active(manager->tutorialArrowList[i]));
        // Arrow i hangs over practice kart i + 1, as kart 0 belongs to the pushing lesson. The bob
        // moves the arrow inside its canvas, so the canvas itself stays exactly 2.5 above the
        // kart.
        const glm::vec3 over = PracticeKart(i + 1).transform().Position() + glm::vec3(0.f, 2.5f, 0.f);
        EXPECT_NEAR(glm::distance(manager->canvasTutorialList[i]->transform().Position(), over), 0.f, 1e-3f);
    }
}

TEST_F(TutorialManagerTest, ThePlayersArrowTurnsTowardsTargetZeroAsSeenFromTheCamera) {
    ReachPushLesson();
    // Both karts held still, the practice kart (target 0) placed around the player's kart.
    player->myRb->SetKinematic(true);
    Bunzo::BunzoController& target = PracticeKart(0);
    target.myRb->SetKinematic(true);
    struct Case {
        glm::vec3 offset; // of the target from the player's kart
        float roll;       // of the arrow, degrees
    };
    // The camera looks along +z, so a target at +z is straight up on the arrow (0), one at +x is a
    // quarter turn (90) and one at -x three quarters (270). The last case is also raised by 3,
    // which must not change the roll.
    const Case cases[] = {{{0.f, 0.f, 10.f}, 0.f}, {{10.f, 0.f, 0.f}, 90.f}, {{-10.f, 3.f, 0.f}, 270.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        target.myRb->SetPosition(player->transform().Position() + c.offset);
        Steps(1);
        const glm::vec3 euler = Engine::QuatToEuler(player->arrow->transform().LocalRotation());
        // Shifting by 1 around the wrap keeps angles just below 360 close to 0: 359.7 becomes
        // 360.7, then 0.7, then -0.3, which is within the tolerance of 0.
        EXPECT_NEAR(std::fmod(euler.z + 1.f, 360.f) - 1.f, c.roll, 1.f);
    }
}

} // namespace
} // namespace TutorialTesting
