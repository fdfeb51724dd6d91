// The menu director: what its creation shows, and which panels each of its operations switches.
#include "tests/ui/UiFixture.h"

#include "core/GameManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "ui/PanelTutorial.h"
#include "ui/MenuDirector.h"
#include "ui/PanelCinematic.h"
#include "ui/PanelGame.h"
#include "ui/PanelMenu.h"

namespace UiTesting {
namespace {

using State = Structs::GameState;

// Calls the menu director's operations directly and checks which panels are active afterwards. Two
// directors appear here: ui.director switches the panels, while the fixture's director holds the
// game state that some operations read or set. Most tests run time before looking at a panel,
// because it may still be leaving the screen; a check that comes straight after a call concerns
// something that must change at once.
class MenuDirectorTest : public UiFixture {};

TEST_F(MenuDirectorTest, CreationShowsTheMenuWithTheCoinsAndHidesTheHudAndTheTutorialOverlay) {
    // The coins are set before the interface is built, so the text below shows that creation
    // itself fills in the amount.
    profile->SetCoins(250);
    Build();
    EXPECT_EQ(MenuDirector::instance, ui.director);
    EXPECT_TRUE(ui.menu->isShowing);
    EXPECT_TRUE(Active(ui.menu));
    EXPECT_EQ(ui.menu->goldText->text, "250");
    EXPECT_FALSE(Active(ui.game));
    EXPECT_FALSE(Active(ui.tutorial));
    EXPECT_FALSE(Active(ui.cinematic));
    EXPECT_FLOAT_EQ(ui.scaler->matchWidthOrHeight, 1.f); // 1080 x 1920 is a normal ratio
}

TEST_F(MenuDirectorTest, ATallScreenMatchesTheCanvasWidth) {
    Engine::Screen::Set(1080, 2340);
    // The ratio has to be measured again after the screen changes and before Build, which sets the
    // scaler. A match of 0 follows the width, 1 the height.
    GameManager::instance->UpdateRatio();
    Build();
    EXPECT_FLOAT_EQ(ui.scaler->matchWidthOrHeight, 0.f);
}

TEST_F(MenuDirectorTest, ASecondDirectorKeepsTheFirstAsInstance) {
    Build();
    MenuDirector* first = MenuDirector::instance;
    MenuInterface second = BuildMenuInterface(nullptr);
    EXPECT_EQ(MenuDirector::instance, first);
    EXPECT_TRUE(second.menu->isShowing); // it still sets up its own panels
}

TEST_F(MenuDirectorTest, StartGameShowsTheHudWithoutCountDownAndLeavesTheTutorialOverlayAlone) {
    BuildSettled();
    // Shown beforehand so that StartGame has an open overlay to leave alone.
    ui.tutorial->Show();
    ui.director->StartGame();
    Run(1.0);
    EXPECT_FALSE(Active(ui.menu));
    EXPECT_TRUE(Active(ui.game));
    EXPECT_FALSE(ui.game->CountingDown());
    EXPECT_TRUE(Active(ui.tutorial));
}

TEST_F(MenuDirectorTest, CountDownHidesMenuTutorialAndResultAndRunsTheHudsCountDown) {
    BuildSettled();
    ui.tutorial->Show();
    // The result page and the tutorial are opened first; otherwise the checks that they are hidden
    // would pass without CountDown doing anything.
    ui.cinematic->Setup(true);
    director->SetGameState(State::CountDown);
    ui.director->CountDown();
    EXPECT_TRUE(ui.game->CountingDown());
    Run(1.0);
    EXPECT_FALSE(Active(ui.menu));
    EXPECT_FALSE(Active(ui.tutorial));
    EXPECT_FALSE(Active(ui.cinematic));
    EXPECT_TRUE(Active(ui.game));
}

TEST_F(MenuDirectorTest, GameOverStopsTheCountDownAndCinematicAndReturnHomeSetTheMenuState) {
    BuildSettled();
    director->SetGameState(State::CountDown);
    ui.director->CountDown();
    Run(2.0);
    ui.director->GameOver();
    EXPECT_FALSE(Active(ui.game->topContainer));
    EXPECT_FALSE(Active(ui.game->centerContainer));
    // Together with the 2 s before, this is longer than a count-down takes, so one that was still
    // running would have set Game by now.
    Run(3.0);
    EXPECT_EQ(director->GameState(), State::CountDown); // a stopped count-down never sets Game

    ui.director->Cinematic(false);
    EXPECT_EQ(director->GameState(), State::Menu);
    EXPECT_TRUE(ui.cinematic->isShowing);
    EXPECT_EQ(ui.cinematic->title->sprite, ui.cinematic->loseIcon);
    Run(1.0);
    EXPECT_FALSE(Active(ui.game));

    // Leaves the Menu state that Cinematic has just set, so that the change made by ReturnHome can
    // be seen.
    director->SetGameState(State::Game);
    ui.director->ReturnHome();
    EXPECT_EQ(director->GameState(), State::Menu);
    Run(1.0);
    EXPECT_TRUE(Active(ui.menu));
    EXPECT_FALSE(Active(ui.cinematic));
    EXPECT_FALSE(Active(ui.game));
}

} // namespace
} // namespace UiTesting
