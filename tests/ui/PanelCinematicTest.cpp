// The result screen over the match-end cinematic: the title, the buttons' pops, play again and home.
#include "tests/ui/UiFixture.h"

#include "engine/ui/Text.h"
#include "ui/PanelCinematic.h"
#include "ui/PanelFade.h"
#include "ui/PanelMenu.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace UiTesting {
namespace {

// The settled interface is built in the constructor, so every test starts with the menu up and
// opens the result itself.
class PanelCinematicTest : public UiFixture {
protected:
    PanelCinematicTest() { BuildSettled(); }
};

TEST_F(PanelCinematicTest, ALossShowsTheLoseTitleAndTheButtonsBecomePressableAsTheirPopsEnd) {
    ui.cinematic->Setup(false);
    EXPECT_TRUE(ui.cinematic->isShowing);
    EXPECT_EQ(ui.cinematic->title->sprite, ui.cinematic->loseIcon);
    EXPECT_EQ(ui.cinematic->titleText->text, "You Lose!");
    EXPECT_FALSE(ui.cinematic->playButton->interactable);
    EXPECT_FLOAT_EQ(ui.cinematic->homeButton->transform().LocalScale().x, 0.f);
    // At 60 frames a second this is 23 frames, and the next run adds two. The play button must
    // therefore become pressable between 0.383 and 0.417 s, and the home button by 0.517 s.
    Run(0.383);
    EXPECT_FALSE(ui.cinematic->playButton->interactable);
    Run(0.0333); // 0.417 s
    EXPECT_TRUE(ui.cinematic->playButton->interactable);
    EXPECT_FALSE(ui.cinematic->homeButton->interactable);
    Run(0.1);
    EXPECT_TRUE(ui.cinematic->homeButton->interactable);

    // Called while the panel is still showing: a second Setup must replace the title of the first.
    ui.cinematic->Setup(true);
    EXPECT_EQ(ui.cinematic->title->sprite, ui.cinematic->winIcon);
    EXPECT_EQ(ui.cinematic->titleText->text, "You Win!");
}

TEST_F(PanelCinematicTest, PlayAgainStartsAMatchUnderAHalfSecondFadeAndLeavesThePanelToTheDirector) {
    ui.cinematic->Setup(false);
    // Waits until the pops are over, as the play button ignores taps before that.
    Run(0.6);
    Tap(ui.cinematic->playButton);
    // Just short of the half second: nothing may start yet. The next run crosses it, to 0.55 s.
    Run(0.45);
    EXPECT_TRUE(flow.calls.empty());
    Run(0.1);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"StartGame"});
    EXPECT_TRUE(Active(ui.cinematic));
}

TEST_F(PanelCinematicTest, HomeHidesThePanelAtOnceAndShowsTheMenuOnlyUnderTheFade) {
    director->SetGameState(Structs::GameState::Menu);
    // The menu is showing after the build, so it is hidden first; its return can then only come
    // from ReturnHome.
    ui.menu->Hide();
    Run(0.5);
    ui.cinematic->Setup(true);
    Run(0.6);
    ui.cinematic->ReturnHome();
    // No frame has run since the call, so the panel goes at once, before the fade has any opacity.
    EXPECT_FALSE(Active(ui.cinematic));
    EXPECT_FLOAT_EQ(ui.fade->backImage->color.a, 0.f);
    EXPECT_FALSE(Active(ui.menu));
    Run(0.45);
    EXPECT_FALSE(Active(ui.menu));
    Run(0.1);
    EXPECT_TRUE(Active(ui.menu));
    // Going home only switches panels; no match may be started on the way.
    EXPECT_TRUE(flow.calls.empty());
}

} // namespace
} // namespace UiTesting
