// The tutorial overlay: its blocker, its steering places, and touches passing through it to the HUD.
#include "tests/ui/UiFixture.h"

#include "engine/ui/UiSystem.h"
#include "ui/HandTutorial.h"
#include "ui/PanelTutorial.h"
#include "ui/MenuDirector.h"
#include "ui/PanelGame.h"

namespace UiTesting {
namespace {

// Shows the tutorial overlay on a settled interface and checks where its steering places lie and
// whether touches reach the hub's pointer events. While the blocker object is active it swallows
// them; once a test deactivates it, the same touch on the same place gets through.
class PanelTutorialTest : public UiFixture {
protected:
    PanelTutorialTest() { BuildSettled(); }
};

TEST_F(PanelTutorialTest, ShowingRaisesTheBlockerAndTheSteeringPlacesLieOnTheirHalvesOfTheScreen) {
    // Lowered first, so that an active blocker afterwards must be the work of Show.
    ui.tutorial->tutorialBlock->gameObject()->SetActive(false);
    ui.tutorial->Show();
    EXPECT_TRUE(Active(ui.tutorial->tutorialBlock));
    const glm::vec3 left = ui.tutorial->TutorialPosition(0);
    const glm::vec3 right = ui.tutorial->TutorialPosition(1);
    EXPECT_LT(left.x, 540.f);
    EXPECT_GT(right.x, 540.f);
    EXPECT_FLOAT_EQ(left.y, right.y);
    // An index without a steering place gives the zero vector.
    EXPECT_EQ(ui.tutorial->TutorialPosition(5), glm::vec3(0.f));
}

TEST_F(PanelTutorialTest, TheBlockerHoldsTouchesBackAndOnceLoweredTheHandLetsThemThroughToTheHud) {
    director->SetGameState(Structs::GameState::Tutorial);
    ui.director->StartGame();
    ui.tutorial->Show();
    Run(0.5);
    const glm::vec3 place = ui.tutorial->TutorialPosition(0);
    ui.tutorial->ShowHandTap(place, "Press here to turn Left");
    Run(0.5);
    // Recording starts only after the set-up, so `kinds` holds nothing but the touches below.
    PointerEvents events;
    Down(glm::vec2(place));
    Up(glm::vec2(place));
    driver.Step();
    EXPECT_EQ(events.kinds, "");
    ui.tutorial->tutorialBlock->gameObject()->SetActive(false);
    Down(glm::vec2(place));
    Up(glm::vec2(place));
    driver.Step();
    // Press and release were injected before one step, so a single frame delivers press, tap and
    // release in that order.
    EXPECT_EQ(events.kinds, "PTR");
}

} // namespace
} // namespace UiTesting
