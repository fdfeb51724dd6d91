// The hand guide's loops, frame by frame: tap, slide and tap-and-slide, restarts and stops.
#include "tests/ui/UiFixture.h"

#include "engine/MathUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/HandTutorial.h"
#include "ui/PanelTutorial.h"
#include "ui/UiPlace.h"

namespace UiTesting {
namespace {

// Starts the guide hand's loops and samples its opacity, wrist angle and finger position at chosen
// moments of the animation. The constructor shows the tutorial panel and takes the hand from it;
// tests start loops on the hand itself or through the panel. Timed tests note Now() just before
// starting a loop and then use At to reach moments counted from there, so frame rounding in one
// wait does not add up over the next.
class HandTutorialTest : public UiFixture {
protected:
    HandTutorialTest() {
        BuildSettled();
        ui.tutorial->Show();
        hand = ui.tutorial->handTutorial;
    }
    float HandAlpha() const { return hand->handContainer->alpha; }
    // How far the wrist is tipped forward, degrees.
    float Wrist() const {
        // Folds angles above 180 to negative ones: 359.9 becomes -0.1 and still counts as almost
        // straight, while 30 stays 30.
        float x = Engine::QuatToEuler(hand->wristPivot->transform().Rotation()).x;
        return x > 180.f ? x - 360.f : x;
    }
    glm::vec2 Finger() const { return glm::vec2(UiPlace::WorldPosition(*hand->fingerPivot)); }
    // Runs only what is left until the moment: with a start at 10.0 and the clock at 10.15,
    // At(10.0, 0.3) runs 0.15 s. The moments of one loop must therefore be asked for in rising
    // order.
    void At(double from, double seconds) { Run(from + seconds - Now()); }

    HandTutorial* hand = nullptr;
    const glm::vec3 a{300.f, 500.f, 0.f};
    const glm::vec3 b{800.f, 700.f, 0.f};
};

TEST_F(HandTutorialTest, TheTapLoopFadesInTipsTheWristFadesOutAndStartsOverEveryPointNineSeconds) {
    const double t0 = Now();
    hand->SetHandClick(a);
    EXPECT_EQ(Finger(), glm::vec2(a));
    EXPECT_FLOAT_EQ(HandAlpha(), 0.f);
    // Half of the 0.3 s fade-in: out-quad gives 1 - (1 - 0.5)^2 = 0.75. One frame of a sixtieth of
    // a second shifts that by about 0.056, which the tolerance covers.
    At(t0, 0.15);
    EXPECT_NEAR(HandAlpha(), 0.75f, 0.06f); // the library's default ease, out-quad
    EXPECT_NEAR(Wrist(), 0.f, 0.01f);
    At(t0, 0.3);
    EXPECT_NEAR(HandAlpha(), 1.f, 1e-4f);
    At(t0, 0.6);
    EXPECT_NEAR(Wrist(), 30.f, 0.1f);
    // Half way through the fade-out from 0.6 to 0.9 s, so the same curve leaves 1 - 0.75 = 0.25.
    At(t0, 0.75);
    EXPECT_NEAR(HandAlpha(), 0.25f, 0.06f);
    At(t0, 0.9 + 2.0 / 60.0); // the next loop: straight wrist, fading in again
    EXPECT_LT(HandAlpha(), 0.3f);
    EXPECT_NEAR(Wrist(), 0.f, 0.01f);
    // The same phase as at 0.6 s but in the sixth loop, which shows that the repeats do not drift.
    At(t0, 0.9 * 5 + 0.6);
    EXPECT_NEAR(Wrist(), 30.f, 0.1f);
    EXPECT_TRUE(hand->ClickLoop().IsActive());
}

TEST_F(HandTutorialTest, TappingWithANewTextRestartsTheHandAndShowsTheNewHint) {
    hand->TapWithText(a, "Press here to turn Left");
    Run(0.5);
    EXPECT_NEAR(hand->textContainer->alpha, 1.f, 1e-4f);
    const glm::vec2 hint = glm::vec2(UiPlace::WorldPosition(*hand->textContainer->GetComponent<Engine::RectTransform>()));
    EXPECT_EQ(hint, glm::vec2(a));
    // Keeps a handle on the running loop, because ClickLoop() is about to return the one that
    // replaces it.
    const Engine::Sequence first = hand->ClickLoop();
    hand->TapWithText(b, "Press here to turn Right");
    EXPECT_FALSE(first.IsActive());
    // No frame has run since the second call, so the reset of hand, wrist and hint must happen
    // inside it.
    EXPECT_FLOAT_EQ(HandAlpha(), 0.f);
    EXPECT_NEAR(Wrist(), 0.f, 0.01f);
    EXPECT_FLOAT_EQ(hand->textContainer->alpha, 0.f);
    EXPECT_EQ(hand->tutorialText->text, "Press here to turn Right");
    EXPECT_EQ(Finger(), glm::vec2(b));
}

TEST_F(HandTutorialTest, HidingTheTapMidTurnEmptiesTheTextAndFadesTheHandWithTheWristLeftTurned) {
    const double t0 = Now();
    ui.tutorial->ShowHandTap(a, "Press here");
    At(t0, 0.45);
    const float alpha = HandAlpha();
    const float wrist = Wrist();
    // Makes sure the wrist is in mid-turn; with a straight wrist, the later check that it stays
    // turned would pass for nothing.
    ASSERT_GT(wrist, 5.f);
    ui.tutorial->HideHandTap();
    EXPECT_EQ(hand->tutorialText->text, "");
    EXPECT_FALSE(hand->ClickLoop().IsActive());
    // The hand was hidden at 0.45 s, so this is 0.15 s into its fade; the next sample, at 0.35 s,
    // lies past the end.
    At(t0, 0.6);
    EXPECT_LT(HandAlpha(), alpha);
    EXPECT_GT(HandAlpha(), 0.f);
    At(t0, 0.8);
    EXPECT_FLOAT_EQ(HandAlpha(), 0.f);
    EXPECT_NEAR(Wrist(), wrist, 0.01f);
    EXPECT_NEAR(hand->textContainer->alpha, 1.f, 1e-4f); // the hint box is never faded out
}

TEST_F(HandTutorialTest, SlidesMoveTheFingerASecondPerPointAndAnEmptyPathOnlyFadesInPlace) {
    double t0 = Now();
    hand->SetHandSlide(a, b);
    // The finger leaves after the 0.3 s fade-in and travels for 1 s, so 0.8 s is half way: 300 +
    // 500 * 0.75 = 675.
    At(t0, 0.8);
    EXPECT_NEAR(Finger().x, a.x + (b.x - a.x) * 0.75f, 2.f); // half way in time, out-quad
    At(t0, 1.35);
    EXPECT_NEAR(Finger().x, b.x, 0.01f);
    EXPECT_NEAR(Finger().y, b.y, 0.01f);
    // Ends the first loop, so that only the new one moves the finger in the second half.
    hand->KillTweenSlide();

    t0 = Now();
    // With no points to visit, the loop is just the fade-in and the fade-out, 0.3 s each.
    hand->SetHandSlide(a, std::vector<glm::vec3>{});
    At(t0, 0.3);
    EXPECT_NEAR(HandAlpha(), 1.f, 1e-4f);
    At(t0, 0.6 + 2.0 / 60.0);
    EXPECT_LT(HandAlpha(), 0.3f); // a new loop, 0.6 s long
    EXPECT_EQ(Finger(), glm::vec2(a));
}

TEST_F(HandTutorialTest, TapAndSlideEndsEachLoopBackAtTheStart) {
    const double t0 = Now();
    hand->ClickAndSlideWithText(a, b, "Slide");
    EXPECT_EQ(hand->tutorialText->text, "Slide");
    // The finger has arrived at b and only the last 0.3 s of the loop remain; one frame after 1.9
    // s it must be at a again.
    At(t0, 1.6);
    EXPECT_NEAR(Finger().x, b.x, 0.01f);
    At(t0, 1.9 + 1.0 / 60.0);
    EXPECT_NEAR(Finger().x, a.x, 0.01f);
    hand->KillTweenClickAndSlide();
    EXPECT_EQ(hand->tutorialText->text, "");
    EXPECT_FALSE(hand->ClickAndSlideLoop().IsActive());
}

TEST_F(HandTutorialTest, LoopsOfDifferentKindsRunSideBySideUntilAllAreKilled) {
    hand->SetHandClick(a);
    hand->SetHandSlide(a, b);
    Run(1.0);
    EXPECT_TRUE(hand->ClickLoop().IsActive());
    EXPECT_TRUE(hand->SlideLoop().IsActive());
    hand->KillAllTween();
    EXPECT_FALSE(hand->ClickLoop().IsActive());
    EXPECT_FALSE(hand->SlideLoop().IsActive());
    hand->KillAllTween(); // killing what no longer runs does nothing
    // Set by hand so that there is something to fade, whatever opacity the killed loops left
    // behind.
    hand->handContainer->alpha = 0.7f;
    hand->HideHand();
    Run(0.35);
    EXPECT_FLOAT_EQ(HandAlpha(), 0.f);
    hand->handContainer->alpha = 0.7f;
    // No time runs after this call, so unlike HideHand it must clear the opacity at once.
    hand->ForceHide();
    EXPECT_FLOAT_EQ(HandAlpha(), 0.f);
}

} // namespace
} // namespace UiTesting
