// The game-over screen: stars or the tutorial's text, confetti on a win, the buttons' pops and actions.
#include "tests/ui/UiFixture.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "core/ProgressManager.h"
#include "ui/PanelGameOver.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/PanelMenu.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace UiTesting {
namespace {

// The constructor builds the interface and lets it settle, so each test starts with a ready panel.
// The tests then call the panel directly and step the clock with Run to look at its animations at
// chosen moments.
class PanelGameOverTest : public UiFixture {
protected:
    PanelGameOverTest() { BuildSettled(); }
    PanelGameOver* Panel() const { return ui.gameOver; }
    // Reads the pop from the x scale alone: 0 is a star not yet popped, 1 a star at full size.
    float StarScale(std::size_t i) const { return Panel()->starsList[i]->transform().LocalScale().x; }
};

TEST_F(PanelGameOverTest, OnALevelTheStarsEarnedPopOneByOneAndOnlyALossOffersRetry) {
    director->SetLevel(3);
    Panel()->Setup(0);
    EXPECT_TRUE(Active(Panel()->loseIcon));
    EXPECT_FALSE(Active(Panel()->winIcon));
    EXPECT_TRUE(Active(Panel()->retryButton));
    EXPECT_FALSE(Active(Panel()->tutorialText));
    // Three seconds outlast the pops timed below, which are over by 1.25 s, so a star that popped
    // by mistake would be seen here.
    Run(3.0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(StarScale(i), 0.f) << i;
    EXPECT_FALSE(Panel()->confetiVFX->IsPlaying());

    // Taken before Setup, so the times in the steps count from the moment the panel is set up.
    const double t0 = Now();
    Panel()->Setup(2);
    EXPECT_TRUE(Active(Panel()->winIcon));
    EXPECT_FALSE(Active(Panel()->retryButton));
    EXPECT_TRUE(Panel()->confetiVFX->IsPlaying());
    struct Step {
        double at;
        float star0, star1;
    };
    // Each pass runs only the time still missing, 0.45 s, then about 0.30 s, then about 0.50 s, so
    // frame rounding does not add up. At 0.75 s the first star is full while the second is still
    // at 0.
    for (const Step& s : {Step{0.45, 0.f, 0.f}, Step{0.75, 1.f, 0.f}, Step{1.25, 1.f, 1.f}}) {
        Run(t0 + s.at - Now());
        EXPECT_NEAR(StarScale(0), s.star0, 0.001f) << s.at;
        EXPECT_NEAR(StarScale(1), s.star1, 0.001f) << s.at;
    }
    Run(1.0);
    EXPECT_FLOAT_EQ(StarScale(2), 0.f);
}

TEST_F(PanelGameOverTest, TheButtonsBecomePressableAsTheirPopsEnd) {
    director->SetLevel(1);
    Panel()->Setup(0);
    // Stops just short of the moment the retry button becomes pressable. The home button follows
    // later, between about 2.13 s and 2.23 s.
    Run(2.083);
    EXPECT_FALSE(Panel()->retryButton->interactable);
    Run(0.05); // 2.133 s
    EXPECT_TRUE(Panel()->retryButton->interactable);
    EXPECT_TRUE(Panel()->nextLevelButton->interactable);
    EXPECT_FALSE(Panel()->homeButton->interactable);
    Run(0.1);
    EXPECT_TRUE(Panel()->homeButton->interactable);
}

TEST_F(PanelGameOverTest, AfterTheTutorialItShowsTheResultInWordsInsteadOfStars) {
    // Level 0 is the tutorial; there Setup's number only picks the wording, 1 for completed and 0
    // for try again.
    director->SetLevel(0);
    Panel()->Setup(1);
    EXPECT_EQ(Panel()->tutorialText->text, "Tutorial Completed!");
    EXPECT_FALSE(Panel()->starsContainer->ActiveSelf());
    EXPECT_TRUE(Panel()->confetiVFX->IsPlaying());
    Panel()->Setup(0);
    EXPECT_EQ(Panel()->tutorialText->text, "Try Again!");
}

TEST_F(PanelGameOverTest, RetryAndNextLevelRunUnderAFadeAndHomeGoesStraightToTheMenu) {
    director->SetLevel(2);
    Panel()->Setup(0);
    Panel()->RetryLevel();
    // Brackets the fade: no call after 0.45 s, the call made by 0.55 s.
    Run(0.45);
    EXPECT_TRUE(flow.calls.empty());
    Run(0.1);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"RepeatLevel"});
    EXPECT_FALSE(Panel()->isShowing);

    Panel()->Setup(3);
    Panel()->PlayAgain();
    Run(0.55);
    // Looks at the last call only, because RepeatLevel from the retry above is still in the list.
    EXPECT_EQ(flow.calls.back(), "StartGame");

    // The menu is hidden first, so that finding it showing afterwards proves ReturnHome opened it.
    // No time runs after that call, as it must act at once.
    ui.menu->Hide();
    Run(0.5);
    Panel()->Setup(1);
    Panel()->ReturnHome();
    EXPECT_FALSE(Active(Panel()));
    EXPECT_TRUE(ui.menu->isShowing);
    EXPECT_EQ(director->GameState(), Structs::GameState::Menu);
}

// The result of a recorded match: each star's aim and whether it was met, the coins counting up
// to what the match paid, and the news of a level opened.
TEST_F(PanelGameOverTest, ARecordedMatchShowsItsAimsAndCountsItsCoinsUp) {
    director->SetLevel(1);
    auto* progress = Engine::GameObject::Create("Progress")->AddComponent<ProgressManager>();
    profile->tutorialCompleted = true;
    const ProgressManager::Result& result = RecordWin(*progress, 1, 1, 0.8f);
    ASSERT_EQ(result.award.stars, 2); // the win and the floor; one shove short of the shoves
    ASSERT_EQ(result.openedLevel, 2);
    const int coins = result.award.Coins();
    // With no coins the check half-way, strictly between 0 and the total, could not hold.
    ASSERT_GT(coins, 0);

    const double t0 = Now();
    Panel()->ShowResult(result);
    EXPECT_TRUE(Panel()->scoreContainer->ActiveSelf());
    EXPECT_EQ(Panel()->titleText->text, "You Win!");
    const ProgressionParams& rules = info->progressionParams;
    EXPECT_EQ(Panel()->aimTexts[0]->text, rules.StarRuleText(0));
    // The missed aim carries its progress, here one shove out of those needed, while the met aim
    // above shows its rule alone.
    EXPECT_EQ(Panel()->aimTexts[1]->text, rules.StarRuleText(1) + " (1/" + std::to_string(rules.starShoves) + ")");
    const Engine::Sprite* lit = AtlasManager::instance->GetSprite(Structs::AtlasType::UI, "StarMain");
    // Stars light by aim and not from left to right: the first and third are met, the second is
    // not, which agrees with the two stars awarded.
    EXPECT_EQ(Panel()->aimIcons[0]->sprite, lit);
    EXPECT_NE(Panel()->aimIcons[1]->sprite, lit);
    EXPECT_EQ(Panel()->aimIcons[2]->sprite, lit);
    EXPECT_EQ(Panel()->newsText->text, "Level 2 is open!");
    EXPECT_NE(Panel()->coinsDetail->text.find("1st place"), std::string::npos);

    EXPECT_EQ(Panel()->finalScore->text, "+0");
    Run(t0 + 1.2 - Now()); // half-way through the count
    EXPECT_GT(Panel()->ShownCoins(), 0);
    EXPECT_LT(Panel()->ShownCoins(), coins);
    // About 2.2 s after the result appeared the count must rest on the exact total.
    Run(1.0);
    EXPECT_EQ(Panel()->finalScore->text, "+" + std::to_string(coins));

    // A bare Setup (the tutorial's end) shows no score.
    director->SetLevel(0);
    Panel()->Setup(1);
    EXPECT_FALSE(Panel()->scoreContainer->ActiveSelf());
}


} // namespace
} // namespace UiTesting
