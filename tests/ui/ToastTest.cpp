// Notices and toasts: their fades, holds, rises and what a new message does to the current one.
#include "tests/ui/UiFixture.h"

#include <initializer_list>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/PanelNotifications.h"

namespace UiTesting {
namespace {

class ToastTest : public UiFixture {
protected:
    ToastTest() {
        BuildSettled();
        box = ui.notifications->notification;
        rect = box->GetComponent<Engine::RectTransform>();
    }
    float Alpha() const { return box->alpha; }
    float Y() const { return rect->anchoredPosition.y; }
    bool BoxActive() const { return box->gameObject()->ActiveSelf(); }
    std::string Text() const { return ui.notifications->notificationText->text; }
    // Runs to `seconds` after `from`.
    void At(double from, double seconds) { Run(from + seconds - Now()); }
    // The box's alpha at times after `from`, in order; a tolerance of 0 asks for the value itself.
    struct AlphaAt {
        double seconds;
        float alpha;
        float tolerance;
    };
    void ExpectAlphas(double from, std::initializer_list<AlphaAt> timeline) {
        for (const AlphaAt& a : timeline) {
            At(from, a.seconds);
            if (a.tolerance == 0.f) EXPECT_FLOAT_EQ(Alpha(), a.alpha) << a.seconds << " s";
            else EXPECT_NEAR(Alpha(), a.alpha, a.tolerance) << a.seconds << " s";
        }
    }

    Engine::CanvasGroup* box = nullptr;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(ToastTest, ANoticeFadesInHoldsForItsDurationFadesOutAndStaysActiveAtAlphaZero) {
    const double t0 = Now();
    ui.notifications->ShowNotification("Press here to turn Left", 2.f, 300.f);
    EXPECT_TRUE(BoxActive());
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    EXPECT_FLOAT_EQ(Y(), 300.f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, ui.notifications->notificationPos->anchoredPosition.x);
    EXPECT_EQ(Text(), "Press here to turn Left");
    // A quarter second into the fade-in: the library's default ease, out-quad.
    ExpectAlphas(t0, {{0.25, 0.75f, 0.05f}, {0.5, 1.f, 1e-5f}, {2.5, 1.f, 1e-5f}, {2.75, 0.25f, 0.05f}, {3.1, 0.f, 0.f}});
    At(t0, 6.0);
    EXPECT_TRUE(BoxActive());
    EXPECT_FLOAT_EQ(Y(), 300.f);
}

TEST_F(ToastTest, ASecondNoticeReplacesTheFirstFromAlphaZeroWithItsOwnDuration) {
    struct Case {
        double secondAt; // during the hold, or during the first one's fade-in
    };
    for (const Case c : {Case{1.0}, Case{0.2}}) {
        const double t0 = Now();
        ui.notifications->ShowNotification("first", 1.5f, 0.f);
        At(t0, c.secondAt);
        const double t1 = Now();
        ui.notifications->ShowNotification("second", 3.f, 100.f);
        EXPECT_FLOAT_EQ(Alpha(), 0.f);
        EXPECT_EQ(Text(), "second");
        EXPECT_FLOAT_EQ(Y(), 100.f);
        // The second notice holds until 0.5 + 3 = 3.5 s after its own start, whereas the first
        // would have begun to fade 2 s after t0.
        At(t1, 3.4); // the first notice's fade-out would have come long before
        EXPECT_NEAR(Alpha(), 1.f, 1e-5f) << c.secondAt;
        At(t1, 4.1);
        EXPECT_FLOAT_EQ(Alpha(), 0.f) << c.secondAt;
    }
}

TEST_F(ToastTest, ANoticeOfNoDurationFadesOutRightAfterItsFadeIn) {
    const double t0 = Now();
    ui.notifications->ShowNotification("hi", 0.f, 0.f);
    ExpectAlphas(t0, {{0.5, 1.f, 1e-5f}, {0.75, 0.25f, 0.05f}, {1.05, 0.f, 0.f}});
}

TEST_F(ToastTest, AToastFadesInAndOutWhileItRisesAndIsSwitchedOffWhenTheRiseEnds) {
    const double t0 = Now();
    ui.notifications->ShowToast("Nice push!", 200.f);
    At(t0, 0.1);
    // The rise has not begun yet at 0.1 s.
    EXPECT_FLOAT_EQ(Y(), 200.f);
    At(t0, 0.5);
    EXPECT_NEAR(Alpha(), 1.f, 1e-5f);
    EXPECT_GT(Y(), 200.f);
    At(t0, 1.05);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    At(t0, 2.55);
    EXPECT_TRUE(BoxActive());
    // A toast climbs 150 units, here from 200 to 350, and has all but arrived just before the box
    // goes off.
    EXPECT_NEAR(Y(), 350.f, 0.5f);
    At(t0, 2.65);
    EXPECT_FALSE(BoxActive());
    EXPECT_FLOAT_EQ(Y(), 350.f);
}

TEST_F(ToastTest, ANoticeDuringAToastsRiseIsMovedAndSwitchedOffByThatRise) {
    const double t0 = Now();
    ui.notifications->ShowToast("toast", 0.f);
    At(t0, 1.0);
    ui.notifications->ShowNotification("notice", 5.f, 300.f);
    At(t0, 1.5);
    EXPECT_LT(Y(), 300.f); // the rise goes on along its own path
    At(t0, 2.65);
    // Left alone, the notice would have lasted until 1 + 0.5 + 5 + 0.5 = 7 s; the end of the
    // toast's rise cuts it short.
    EXPECT_FALSE(BoxActive());
}

TEST_F(ToastTest, ASecondToastStopsTheFirstRiseAndStartsFromItsOwnHeight) {
    const double t0 = Now();
    ui.notifications->ShowToast("one", 0.f);
    At(t0, 1.0);
    ui.notifications->ShowToast("two", -200.f);
    EXPECT_FLOAT_EQ(Y(), -200.f);
    EXPECT_EQ(Text(), "two");
    At(t0, 2.65); // the first rise would have ended and switched the box off here
    EXPECT_TRUE(BoxActive());
    EXPECT_GT(Y(), -200.f);
    // The second rise began at 1 s, so 2.65 s later it is over, 150 above its start at -200.
    At(t0, 3.65);
    EXPECT_FALSE(BoxActive());
    EXPECT_NEAR(Y(), -50.f, 0.5f);
}

} // namespace
} // namespace UiTesting
