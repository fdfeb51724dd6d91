// The pause panel: what opens it, the game's time standing still while it shows, and its buttons.
#include "tests/ui/UiFixture.h"

#include "core/GameManager.h"
#include "engine/Time.h"
#include "ui/MenuDirector.h"
#include "ui/PanelGame.h"
#include "ui/PanelMenu.h"
#include "ui/PanelPause.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace UiTesting {
namespace {

using State = Structs::GameState;

// Opens and closes the pause panel by each of its ways and checks that the game's time stops and
// comes back with it. The fixture starts from a running match with the HUD shown, since the state
// decides whether a pause is allowed. Run advances real time even at a time scale of zero, so the
// panel's fades and the screen fade can be followed while the game stands still.
class PanelPauseTest : public UiFixture {
protected:
    PanelPauseTest() {
        BuildSettled();
        profile->tutorialCompleted = true;
        director->SetGameState(State::Game);
        ui.director->StartGame();
        Run(0.5);
    }
    // Both signs must agree: the global time scale is zero and the manager's flag is set.
    bool Paused() const { return Engine::Time::TimeScale() == 0.f && GameManager::instance->isPaused; }
    // Holds the key for one frame and lets it go in the next, so two calls in a row are two
    // separate presses.
    void Key(Engine::Key key) {
        Engine::Input::InjectKeyDown(key);
        driver.Step();
        Engine::Input::InjectKeyUp(key);
        driver.Step();
    }
};

TEST_F(PanelPauseTest, TheHudsPauseButtonStopsTheGameAndResumeGivesTheTimeBack) {
    Tap(ui.game->pauseButton);
    EXPECT_TRUE(ui.pause->IsOpen());
    EXPECT_TRUE(Paused());
    Run(0.5); // its fade runs on real time
    EXPECT_FLOAT_EQ(ui.pause->panel->alpha, 1.f);
    ui.pause->Resume();
    EXPECT_FALSE(Active(ui.pause));
    EXPECT_FALSE(Paused());
    // Paused() turns false as soon as one of its two parts does, so the scale is checked by
    // itself.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.f);
}

TEST_F(PanelPauseTest, EscapeAndTheBackKeyToggleThePauseAndLosingFocusOpensIt) {
    Key(Engine::Key::Escape);
    EXPECT_TRUE(ui.pause->IsOpen());
    EXPECT_TRUE(Paused());
    Key(Engine::Key::Back);
    EXPECT_FALSE(ui.pause->IsOpen());
    EXPECT_FALSE(Paused());
    world->NotifyFocus(false);
    EXPECT_TRUE(ui.pause->IsOpen());
    world->NotifyFocus(false); // a second loss changes nothing
    EXPECT_TRUE(Paused());
    // A single Resume is enough after two focus losses, so pauses do not add up.
    ui.pause->Resume();
    EXPECT_FALSE(Paused());
}

TEST_F(PanelPauseTest, ItOpensOnlyWhileAMatchRuns) {
    for (State state : {State::Menu, State::GameOver}) {
        director->SetGameState(state);
        // The button's call and the loss of focus are both tried, as either could open the panel.
        ui.game->PauseGame();
        world->NotifyFocus(false);
        EXPECT_FALSE(ui.pause->IsOpen()) << static_cast<int>(state);
        EXPECT_FALSE(Paused());
    }
    // The count-down and the tutorial count as a running match too.
    for (State state : {State::CountDown, State::Tutorial}) {
        director->SetGameState(state);
        ui.game->PauseGame();
        EXPECT_TRUE(ui.pause->IsOpen()) << static_cast<int>(state);
        ui.pause->Resume();
    }
}

TEST_F(PanelPauseTest, RetryRepeatsTheLevelUnderAFadeThatCoversTheStoppedGame) {
    ui.game->PauseGame();
    Run(0.5);
    ui.pause->RetryLevel();
    Run(0.45);
    EXPECT_TRUE(flow.calls.empty());
    EXPECT_TRUE(Paused()); // the game stays still while the screen is covered
    // Now 0.55 s after the call: the cover is complete, and the level's repeat, the closing panel
    // and the returning time have come together.
    Run(0.1);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"RepeatLevel"});
    EXPECT_FALSE(Active(ui.pause));
    EXPECT_FALSE(Paused());
}

TEST_F(PanelPauseTest, HomeGoesBackToTheMainMenuUnderAFadeAndGivesTheTimeBack) {
    ui.game->PauseGame();
    ui.pause->ReturnHome();
    Run(0.55);
    EXPECT_EQ(director->GameState(), State::Menu);
    EXPECT_TRUE(ui.menu->isShowing);
    EXPECT_FALSE(Paused());
    // The extra second lets the hiding panels finish and become inactive.
    Run(1.0);
    EXPECT_FALSE(Active(ui.game));
    EXPECT_FALSE(Active(ui.pause));
}

TEST_F(PanelPauseTest, ShowingTheHudOrSwitchingItOffAlwaysGivesTheTimeBack) {
    ui.game->PauseGame();
    ui.game->Show();
    EXPECT_FALSE(ui.pause->IsOpen());
    EXPECT_FALSE(Paused());
    ui.game->PauseGame();
    // The HUD is switched off without Resume, so giving the time back must not depend on the
    // panel's buttons.
    ui.game->gameObject()->SetActive(false);
    EXPECT_FALSE(Paused());
}

} // namespace
} // namespace UiTesting
