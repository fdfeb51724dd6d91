// Leaving the tutorial from the pause: nothing of its script, overlay or notices follows the player
// into the menu or the next match, the next play starts it over, and the pause lies over the
// tutorial's overlays so it can always be seen and pressed.
#include "tests/tutorial/TutorialFixture.h"

#include "core/GameManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "ui/PanelNotifications.h"
#include "ui/PanelPause.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace TutorialTesting {
namespace {

class TutorialLeaveTest : public TutorialFixture {
protected:
    // The screens talk to the real match director here, as in the game.
    TutorialLeaveTest() { UI::IMatchFlow::instance = director; }
    const UITools::FlexibleUIButton* PauseButton(const char* name) const {
        for (const auto* button : ui.pause->gameObject()->GetComponentsInChildren<UITools::FlexibleUIButton>()) {
            if (button->gameObject()->Name() == name) return button;
        }
        return nullptr;
    }
    bool NoticeShown() const {
        const Engine::CanvasGroup* box = ui.notifications->notification;
        return box->gameObject()->ActiveInHierarchy() && box->alpha > 0.f;
    }
};

TEST_F(TutorialLeaveTest, HomeFromThePausedTutorialLeavesItCleanlyAndTheNextPlayStartsItOver) {
    StartAndReachSteering();
    Hold(-1, 0.5);
    ui.game->PauseGame();
    ui.pause->ReturnHome();
    Run(0.6);
    EXPECT_EQ(director->GameState(), Structs::GameState::Menu);
    EXPECT_TRUE(ui.menu->isShowing);
    EXPECT_FALSE(manager->Running());
    EXPECT_EQ(manager->Stage(), nullptr);
    Run(1.0);
    EXPECT_FALSE(Active(ui.tutorial)); // no overlay over the main menu
    EXPECT_FALSE(NoticeShown());

    // A normal match afterwards: no steering lesson, no notices, no respawn to a checkpoint.
    profile->tutorialCompleted = true;
    director->SetLevel(2);
    director->SetGameState(Structs::GameState::Game);
    ui.director->StartGame();
    const float steered = manager->InputTimer();
    Hold(+1, 1.5);
    Run(20.0);
    EXPECT_FLOAT_EQ(manager->InputTimer(), steered);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Input);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(Active(ui.tutorial));
    EXPECT_TRUE(player->autoMove);
    const glm::vec3 before = player->transform().Position();
    EventsManager::CastPlayerFall(player->bunzoData.BunzoId);
    EXPECT_EQ(player->transform().Position(), before);

    // Not completed: the next play is the tutorial again, from its start.
    profile->tutorialCompleted = false;
    director->StartGame();
    EXPECT_TRUE(manager->Running());
    EXPECT_TRUE(Active(ui.tutorial));
    EXPECT_EQ(manager->TutorialPhase(), Phase::Input);
    Run(kSteeringLessonAt + 0.05);
    EXPECT_EQ(HandText(), "Press here to turn Left");
}

TEST_F(TutorialLeaveTest, ALevelChosenAfterLeavingTheTutorialPlaysWithoutItsScript) {
    ArenaBuilder::RegisterArenaTemplates();
    StartAndReachSteering();
    director->StartGameAtLevel(1); // the selector, reached through the pause's home
    EXPECT_FALSE(manager->Running());
    EXPECT_EQ(manager->Stage(), nullptr);
    Run(1.0);
    EXPECT_FALSE(Active(ui.tutorial));
}

TEST_F(TutorialLeaveTest, APauseOpenedInTheTutorialsFirstSecondsIsResumedByTouch) {
    StartTutorial();
    Run(0.5);
    world->NotifyFocus(false);
    Run(0.5);
    ASSERT_TRUE(ui.pause->IsOpen());
    ASSERT_TRUE(Active(ui.tutorial->tutorialBlock)); // the opening's blocker is up
    const UITools::FlexibleUIButton* resume = PauseButton("Resume");
    ASSERT_NE(resume, nullptr);
    Tap(resume);
    EXPECT_FALSE(ui.pause->IsOpen());
    EXPECT_FALSE(GameManager::instance->isPaused);
}

TEST_F(TutorialLeaveTest, ThePauseLiesOverTheTutorialsOverlaysAndTheNotices) {
    StartAndReachSteering(); // the hand and its speech bubble show
    ui.game->PauseGame();
    const int pause = ui.pause->transform().GetSiblingIndex();
    EXPECT_GT(pause, ui.tutorial->transform().GetSiblingIndex());
    EXPECT_GT(pause, ui.notifications->transform().GetSiblingIndex());
    EXPECT_EQ(ui.pause->transform().Parent(), ui.tutorial->transform().Parent());
    // Where the bubble stands, the pointer finds the pause's box, not the tutorial.
    const glm::vec2 bubble = Hand().textContainer->GetComponent<Engine::RectTransform>()->GetWorldRect().Center();
    Engine::GameObject* hit = Engine::UiSystem::Of(*world).Raycast(bubble);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform().IsChildOf(&ui.pause->transform())) << hit->Name();
}

} // namespace
} // namespace TutorialTesting
