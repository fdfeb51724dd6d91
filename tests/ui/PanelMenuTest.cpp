// The main menu: the pops and the breathing logo, the coin label, play under a fade, the ways out.
#include "tests/ui/UiFixture.h"

#include "engine/ui/Text.h"
#include "ui/PanelFade.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelMenu.h"
#include "ui/PanelSettings.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace UiTesting {
namespace {

// Drives the main menu on the headless frame clock and checks its tweens, coin label, buttons and
// panels at chosen moments. The constructor builds the interface without letting any time pass, so
// a test starts at the first instant of the pops and has to run past them before a press on play
// counts. Times given to Run become whole frames at 60 per second, and Tap uses two frames of its
// own. Requests to start a match end in the recording flow, where a test reads them back.
class PanelMenuTest : public UiFixture {
protected:
    PanelMenuTest() { Build(); }
    float LogoScale() const { return ui.menu->logo->transform().LocalScale().x; }
};

TEST_F(PanelMenuTest, LogoAndPlayPopInAfterAFifthOfASecondAndPlayIsPressableFromPointFourSeconds) {
    EXPECT_FLOAT_EQ(LogoScale(), 0.f);
    EXPECT_FALSE(ui.menu->playButton->interactable);
    Run(0.2);
    EXPECT_NEAR(LogoScale(), 0.f, 1e-5f);
    Run(0.15);
    EXPECT_GT(LogoScale(), 0.5f);
    EXPECT_FALSE(ui.menu->playButton->interactable);
    // The runs so far made 12 + 9 frames and 0.0667 s adds 4, so this check falls on frame 25,
    // just past the 0.4 s mark.
    Run(0.0667); // 0.417 s
    EXPECT_TRUE(ui.menu->playButton->interactable);
    EXPECT_FLOAT_EQ(ui.menu->playButton->transform().LocalScale().x, 1.f);
    Run(3.0); // the logo breathes out to 1.2 over 3 s, then back
    EXPECT_NEAR(LogoScale(), 1.2f, 0.01f);
    Run(3.0);
    EXPECT_NEAR(LogoScale(), 1.f, 0.01f);
}

TEST_F(PanelMenuTest, ShowingTheMenuAgainRestartsTheLogoFromNothingAndHidingItStopsTheBreathing) {
    Run(2.0);
    ASSERT_TRUE(ui.menu->LogoTween().IsActive());
    // The handle is kept because Show starts the logo afresh; asking the menu afterwards would say
    // nothing about the old tween.
    const Engine::Tween breathing = ui.menu->LogoTween();
    ui.menu->Show();
    EXPECT_FALSE(breathing.IsActive());
    EXPECT_FLOAT_EQ(LogoScale(), 0.f);
    EXPECT_FALSE(ui.menu->playButton->interactable);
    Run(1.0);
    ui.menu->Hide();
    Run(1.0);
    EXPECT_FALSE(Active(ui.menu));
    EXPECT_FALSE(ui.menu->LogoTween().IsActive());
}

TEST_F(PanelMenuTest, TheCoinLabelAlwaysShowsTheProfilesTotalWhileTheMenuIsActive) {
    profile->SetCoins(130); // raises OnGoldUpdated with +30
    EXPECT_EQ(ui.menu->goldText->text, "130");
    // An event with no change in the profile behind it: the label takes the profile's total, not
    // the number the event carries.
    EventsManager::CastGoldUpdated(999);
    EXPECT_EQ(ui.menu->goldText->text, "130");
    ui.menu->gameObject()->SetActive(false);
    profile->SetCoins(500);
    EXPECT_EQ(ui.menu->goldText->text, "130");
}

TEST_F(PanelMenuTest, PlayStartsAMatchOnceUnderAOneSecondFade) {
    Run(0.5);
    Tap(ui.menu->playButton);
    EXPECT_TRUE(flow.calls.empty());
    // These 57 frames and the tap's two stay below the 60 of a one second fade; the next 6 go past
    // it.
    Run(0.95);
    EXPECT_TRUE(flow.calls.empty());
    Run(0.1);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"StartGame"});
    EXPECT_GT(ui.fade->backImage->color.a, 0.8f); // just started uncovering
    Run(2.0);
    EXPECT_EQ(flow.calls.size(), 1u);
}

TEST_F(PanelMenuTest, APlayPressBeforeThePopIsOverDoesNothing) {
    Tap(ui.menu->playButton); // at 2 frames the button is still popping
    Run(2.0);
    EXPECT_TRUE(flow.calls.empty());
}

TEST_F(PanelMenuTest, TheLevelsAndSettingsButtonsOpenTheirPanelsAndEscapeClosesThem) {
    Run(0.5);
    ui.menu->PlayDevButton();
    Run(0.5);
    EXPECT_TRUE(Active(ui.levelSelector));
    EXPECT_EQ(ui.levelSelector->stars->text, "0/24"); // 9 levels, 8 playable, none won yet
    Engine::Input::InjectKeyDown(Engine::Key::Back);
    driver.Step();
    Engine::Input::InjectKeyUp(Engine::Key::Back);
    driver.Step();
    EXPECT_FALSE(Active(ui.levelSelector));

    ui.menu->OpenSettings();
    Run(0.5);
    EXPECT_TRUE(Active(ui.settings));
    Engine::Input::InjectKeyDown(Engine::Key::Escape);
    driver.Step();
    EXPECT_FALSE(Active(ui.settings));
    EXPECT_TRUE(Active(ui.menu));
}

TEST_F(PanelMenuTest, ShowingTheMenuHidesTheLevelSelector) {
    ui.menu->PlayDevButton();
    Run(0.5);
    ui.menu->Show();
    Run(0.5);
    EXPECT_FALSE(Active(ui.levelSelector));
}

} // namespace
} // namespace UiTesting
