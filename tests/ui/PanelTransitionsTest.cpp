// Show and Hide of every panel, frame by frame: fades, punches, delayed and pending deactivations.
#include "tests/ui/UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "ui/PanelTransitions.h"

namespace UiTesting {
namespace {

using Type = PanelTransitions::TypeTransitions;

// Steps a bare panel through its opening and closing types and checks alpha, activity and the
// showing flag at chosen moments. MakePanel builds an object with a canvas group and the two
// types, without the rest of the interface. Show and Hide start the transitions, and Run then
// moves time on in frames. A hide has two parts that end at different times, the change of alpha
// and the later deactivation, and many of the tests look between the two.
class PanelTransitionsTest : public TestSupport::GameTest {
protected:
    PanelTransitions* MakePanel(Type open, Type close, float fadeTime = 0.5f) {
        Engine::GameObject* go = Engine::GameObject::Create("Panel");
        go->AddComponent<Engine::RectTransform>();
        auto* p = go->AddComponent<PanelTransitions>();
        p->panel = go->AddComponent<Engine::CanvasGroup>();
        p->typeOpen = open;
        p->typeClose = close;
        p->FadeTime = fadeTime;
        return p;
    }
    // Rounds to whole frames, so 0.0833 s is 5 frames and 0.0333 s is 2.
    void Run(double seconds) { driver.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    static bool Active(const PanelTransitions* p) { return p->gameObject()->ActiveSelf(); }
};

TEST_F(PanelTransitionsTest, AFadingHideKeepsThePanelActiveForFadeTimePlusATenthThenDeactivatesIt) {
    PanelTransitions* p = MakePanel(Type::Fade, Type::Fade, 0.5f);
    p->Show();
    Run(0.5);
    EXPECT_FLOAT_EQ(p->panel->alpha, 1.f);
    p->Hide();
    EXPECT_FALSE(p->isShowing);
    Run(0.25);
    EXPECT_NEAR(p->panel->alpha, 0.25f, 0.05f); // the library's default ease, out-quad
    Run(0.25);
    EXPECT_FLOAT_EQ(p->panel->alpha, 0.f);
    Run(0.0833); // 0.583 s
    // The deactivation is due at 0.5 + 0.1 = 0.6 s, which is frame 36; the checks fall on frames
    // 35 and 37.
    EXPECT_TRUE(Active(p));
    Run(0.0333); // 0.617 s
    EXPECT_FALSE(Active(p));
}

TEST_F(PanelTransitionsTest, AForcedHideWithoutDeactivationLeavesAnActiveTransparentPanelEvenMidFadeIn) {
    PanelTransitions* p = MakePanel(Type::Fade, Type::Fade);
    p->DesactiveWhenHide = false;
    p->Show();
    Run(0.1);
    // The fade-in is only 0.1 s into its 0.5 s, so it must be stopped, or it would raise the alpha
    // again during the next second.
    p->Hide(true, 0.f);
    Run(1.0); // the fade-in that was running does not bring it back
    EXPECT_TRUE(Active(p));
    EXPECT_FLOAT_EQ(p->panel->alpha, 0.f);
    EXPECT_FALSE(p->isShowing);
}

TEST_F(PanelTransitionsTest, ADelayedHideDeactivatesWhenItsTypeSays) {
    struct Case {
        Type close;
        bool obligue;
        double activeUntil; // seconds the object stays active after Hide(obligue, 2)
    };
    // For the last case the sum is 2.0 + 0.5 + 0.1 = 2.6 s.
    const Case cases[] = {
        {Type::None, false, 2.0},  // after the delay
        {Type::Punch, false, 0.0}, // at once, whatever the delay
        {Type::Fade, true, 2.0},   // forced: alpha at once, deactivation after the delay
        {Type::Fade, false, 2.6},  // fade after the delay, then FadeTime + 0.1
    };
    for (const Case& c : cases) {
        // Opening with None starts no fade, so only the closing type is under test.
        PanelTransitions* p = MakePanel(Type::None, c.close, 0.5f);
        p->Show();
        p->Hide(c.obligue, 2.f);
        // Checked before any frame runs, because here Hide itself must switch the object off.
        if (c.activeUntil == 0.0) {
            EXPECT_FALSE(Active(p)) << static_cast<int>(c.close);
        } else {
            // Looks 0.05 s before the expected moment and 0.05 s after it, for example at 1.95 and
            // 2.05 s.
            Run(c.activeUntil - 0.05);
            EXPECT_TRUE(Active(p)) << static_cast<int>(c.close);
            Run(0.1);
            EXPECT_FALSE(Active(p)) << static_cast<int>(c.close);
        }
        Engine::GameObject::Destroy(p->gameObject());
        driver.Step();
    }
}

TEST_F(PanelTransitionsTest, AShowBeforeAPendingDeactivationFadesInAndIsStillSwitchedOffOnTime) {
    PanelTransitions* p = MakePanel(Type::Fade, Type::Fade, 0.5f);
    p->Show();
    Run(0.5);
    p->Hide(); // deactivation due at 0.6 s
    Run(0.2);
    p->Show();
    EXPECT_TRUE(p->isShowing);
    // The fade-out had come down to about 0.36, but Show starts again from zero and not from
    // there.
    EXPECT_FLOAT_EQ(p->panel->alpha, 0.f);
    Run(0.3);
    EXPECT_NEAR(p->panel->alpha, 0.84f, 0.05f); // rising (out-quad at 0.6): the old fade-out no longer pulls it down
    // Only 0.5 s have passed since Hide, so the deactivation at 0.6 s is still ahead.
    EXPECT_TRUE(Active(p));
    // Now 0.7 s after Hide: the deactivation was not cancelled by the Show in between.
    Run(0.2);
    EXPECT_FALSE(Active(p));
    EXPECT_TRUE(p->isShowing); // a flag nothing reads; the object is off all the same
}

TEST_F(PanelTransitionsTest, AnInstantShowAfterAFadingHideLeavesTheAlphaAtZero) {
    PanelTransitions* p = MakePanel(Type::Fade, Type::Fade, 0.3f);
    p->Show();
    Run(0.4);
    p->Hide();
    Run(1.0);
    // An instant Show activates the object but leaves the alpha alone, so the zero from the
    // fade-out remains.
    p->typeOpen = Type::None;
    p->Show();
    Run(0.5);
    EXPECT_TRUE(Active(p));
    EXPECT_FLOAT_EQ(p->panel->alpha, 0.f);
}

TEST_F(PanelTransitionsTest, ShowWithHideStartsAppearingAfterTheDelayAndHidesTimeToHideAfterTheCall) {
    PanelTransitions* p = MakePanel(Type::Fade, Type::Fade, 0.5f);
    // The first number is the time until the hide and the second the delay before appearing. Both
    // count from this call, so the hide comes at 3 s and not at 4 s.
    p->ShowWithHide(3.f, 1.f);
    EXPECT_TRUE(Active(p));
    Run(0.95);
    EXPECT_FLOAT_EQ(p->panel->alpha, 0.f);
    Run(0.3);
    // At 1.25 s the fade-in is half over, with the alpha near 0.75.
    EXPECT_GT(p->panel->alpha, 0.3f);
    Run(1.7); // 2.95 s
    EXPECT_TRUE(p->isShowing);
    Run(0.1); // 3.05 s
    EXPECT_FALSE(p->isShowing);
    // At 3.65 s the fade and its extra tenth, due at 3.6 s, are over.
    Run(0.6);
    EXPECT_FALSE(Active(p));
}

TEST_F(PanelTransitionsTest, APunchShowFadesInOverHalfTheTimeWhileTheScaleSwingsOutByATenthAndBack) {
    PanelTransitions* p = MakePanel(Type::Punch, Type::Punch, 0.6f);
    p->Show();
    float peak = 1.f;
    // 36 frames are the full 0.6 s. The highest scale is kept on the way, because the swing has
    // returned to 1 by the end.
    for (int frame = 0; frame < 36; ++frame) {
        driver.Step();
        peak = std::max(peak, p->transform().LocalScale().x);
    }
    EXPECT_FLOAT_EQ(p->panel->alpha, 1.f);
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(p->transform().LocalScale().x, 1.f, 1e-4f);
    // The delay of three seconds has no effect on a punch: the panel is off and transparent as
    // soon as the call returns.
    p->Hide(false, 3.f);
    EXPECT_FALSE(Active(p));
    EXPECT_FLOAT_EQ(p->panel->alpha, 0.f);
}

TEST_F(PanelTransitionsTest, AnUnknownTransitionOnlyActivatesOnShowAndOnlyClearsTheFlagOnHide) {
    // Neither number is a transition that the panel handles, so no fade, punch or deactivation may
    // follow.
    PanelTransitions* p = MakePanel(static_cast<Type>(7), static_cast<Type>(9));
    // A value that is neither 0 nor 1 shows at the end that neither call touched the alpha.
    p->panel->alpha = 0.4f;
    p->gameObject()->SetActive(false);
    p->Show();
    EXPECT_TRUE(Active(p));
    EXPECT_TRUE(p->isShowing);
    p->Hide();
    Run(1.0);
    EXPECT_TRUE(Active(p));
    EXPECT_FALSE(p->isShowing);
    EXPECT_FLOAT_EQ(p->panel->alpha, 0.4f);
}

} // namespace
} // namespace UiTesting
