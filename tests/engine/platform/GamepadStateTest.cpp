// Several pads, one driver: the first pad to press drives until it is pulled out, the frame it goes is
// reported once, and steering reads D-pad, shoulders, stick and triggers of the driving pad only.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/GamepadState.h"

using namespace Engine;

namespace {

// The tests queue changes on a GamepadState with its Inject calls and read the result after Apply,
// which plays the part of one frame. Two pads are known before each test and neither drives, so a
// test first has to press a button to claim one. Reports such as Down, Up and a lost driver belong
// to the latest Apply, which is why the number of Apply calls between two checks matters. The
// response curve that steering depends on is tested by itself at the end, without pads.
class GamepadStateTest : public ::testing::Test {
protected:
    // The last argument says whether the pad can rumble, and the rumble test relies on pad 2 being
    // unable to.
    GamepadStateTest() {
        pads.InjectAdded(1, "First", true);
        pads.InjectAdded(2, "Second", false);
        pads.Apply();
    }
    // Each call is a whole frame, so two calls in a row fix which pad pressed first, and the
    // second ends the Down that the first reported. Changes that must share a frame are injected
    // directly instead.
    void Button(int pad, GamepadButton button, bool down) {
        pads.InjectButton(pad, button, down);
        pads.Apply();
    }
    GamepadState pads;
};

TEST_F(GamepadStateTest, TheFirstPadToPressDrivesAndTheOthersAreNotRead) {
    EXPECT_EQ(pads.Pads().size(), 2u);
    EXPECT_EQ(pads.Driving(), nullptr) << "plugging in claims nothing";
    pads.InjectAxis(1, GamepadAxis::LeftX, 1.f);
    pads.Apply();
    EXPECT_EQ(pads.Driving(), nullptr) << "a stick resting off centre claims nothing";

    Button(2, GamepadButton::A, true);
    ASSERT_NE(pads.Driving(), nullptr);
    EXPECT_EQ(pads.Driving()->id, 2);
    EXPECT_TRUE(pads.GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(pads.Used());

    // Pad 2 does nothing new in this frame, so Used turns false although pad 1 was pressed.
    Button(1, GamepadButton::B, true);
    EXPECT_EQ(pads.Driving()->id, 2) << "the second pad to press does not take over";
    EXPECT_FALSE(pads.GetButton(GamepadButton::B));
    EXPECT_FALSE(pads.GetButtonDown(GamepadButton::B));
    EXPECT_FALSE(pads.Used());
    EXPECT_EQ(pads.GetAxis(GamepadAxis::LeftX), 0.f) << "the other pad's stick is not the driver's";
    EXPECT_TRUE(pads.GetButton(GamepadButton::A));
    EXPECT_FALSE(pads.GetButtonDown(GamepadButton::A)) << "a press is reported for one frame";
}

TEST_F(GamepadStateTest, PullingOutTheDriverIsReportedOnceAndTheNextPadToPressTakesOver) {
    Button(1, GamepadButton::A, true);
    Button(2, GamepadButton::X, true); // held on the pad that does not drive
    pads.InjectRemoved(1);
    pads.Apply();
    EXPECT_TRUE(pads.DrivingPadLost());
    EXPECT_TRUE(pads.GetButtonUp(GamepadButton::A)) << "what it held is released";
    EXPECT_FALSE(pads.GetButton(GamepadButton::A));
    // Pad 2 still holds X here, yet nobody drives: a button already held claims nothing, only a
    // new press does.
    EXPECT_EQ(pads.Driving(), nullptr);
    EXPECT_EQ(pads.Pads().size(), 1u);
    pads.Apply();
    EXPECT_FALSE(pads.DrivingPadLost()) << "reported for one frame";

    Button(2, GamepadButton::Y, true);
    ASSERT_NE(pads.Driving(), nullptr);
    EXPECT_EQ(pads.Driving()->id, 2);
    EXPECT_TRUE(pads.GetButton(GamepadButton::X)) << "a pad taking over starts with the buttons it holds";

    pads.InjectRemoved(7); // a pad never seen
    pads.Apply();
    EXPECT_FALSE(pads.DrivingPadLost());
    // Both changes fall into one Apply. Id 2 is known before and after it, so comparing ids alone
    // would miss that the driver went.
    pads.InjectRemoved(2);
    pads.InjectAdded(2, "Second", false); // out and straight back in: a new pad that drives nothing yet
    pads.Apply();
    EXPECT_TRUE(pads.DrivingPadLost());
    EXPECT_EQ(pads.Driving(), nullptr);
    EXPECT_TRUE(pads.Knows(2));
}

TEST_F(GamepadStateTest, SteeringTakesTheDigitalControlsFullyAndTheAnalogOnesThroughTheResponse) {
    const AnalogResponse response{0.2f, 1.5f};
    Button(1, GamepadButton::Start, true); // pad 1 drives
    struct Case {
        const char* name;
        std::vector<GamepadButton> held;
        float stick, left, right;
        float steering;
    };
    // With a dead zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5, and 0.5 to the
    // power 1.5 is about 0.354.
    const float half = std::pow(0.5f, 1.5f); // 0.6 of the travel is half way past the dead zone
    // Stick and trigger are not added up: -1 against 0.354 stays -1, the stronger of the two. A
    // digital control overrides even a stick pushed fully the other way, but left and right held
    // together cancel and leave the stick to decide.
    const Case cases[] = {
        {"nothing", {}, 0.f, 0.f, 0.f, 0.f},
        {"stick in the dead zone", {}, 0.19f, 0.f, 0.f, 0.f},
        {"stick right to the end", {}, 1.f, 0.f, 0.f, 1.f},
        {"stick left part way", {}, -0.6f, 0.f, 0.f, -half},
        {"right trigger part way", {}, 0.f, 0.f, 0.6f, half},
        {"both triggers cancel", {}, 0.f, 1.f, 1.f, 0.f},
        {"stick beats a lighter trigger", {}, -1.f, 0.f, 0.6f, -1.f},
        {"D-pad left", {GamepadButton::DpadLeft}, 0.5f, 0.f, 0.f, -1.f},
        {"right shoulder", {GamepadButton::RightShoulder}, -1.f, 0.f, 0.f, 1.f},
        {"both sides held fall back to the stick", {GamepadButton::LeftShoulder, GamepadButton::DpadRight}, -0.6f,
         0.f, 0.f, -half},
    };
    // Every row sets all three axes and lets go of its buttons afterwards, so nothing leaks into
    // the next row. Start stays down throughout without affecting the steering.
    for (const Case& c : cases) {
        for (GamepadButton b : c.held) pads.InjectButton(1, b, true);
        pads.InjectAxis(1, GamepadAxis::LeftX, c.stick);
        pads.InjectAxis(1, GamepadAxis::TriggerLeft, c.left);
        pads.InjectAxis(1, GamepadAxis::TriggerRight, c.right);
        pads.Apply();
        EXPECT_NEAR(pads.Steering(response), c.steering, 1e-6f) << c.name;
        for (GamepadButton b : c.held) pads.InjectButton(1, b, false);
        pads.Apply();
    }
    // The other pad steers nothing.
    pads.InjectAxis(2, GamepadAxis::LeftX, 1.f);
    // The last row left this stick at -0.6. With pad 1 back at rest, only pad 2's full stick could
    // make the result differ from zero.
    pads.InjectAxis(1, GamepadAxis::LeftX, 0.f);
    pads.InjectAxis(1, GamepadAxis::TriggerLeft, 0.f);
    pads.InjectAxis(1, GamepadAxis::TriggerRight, 0.f);
    pads.Apply();
    EXPECT_EQ(pads.Steering(response), 0.f);
}

TEST_F(GamepadStateTest, RumbleGoesToTheDrivingPadOnlyWhenItCanRumble) {
    pads.Rumble(1.f, 1.f, 0.2f);
    EXPECT_FALSE(pads.TakeRumble()) << "no pad drives";
    Button(2, GamepadButton::A, true); // pad 2 cannot rumble
    pads.Rumble(1.f, 1.f, 0.2f);
    EXPECT_FALSE(pads.TakeRumble());

    GamepadState rumbling;
    rumbling.InjectAdded(5, "Rumbler", true);
    rumbling.InjectButton(5, GamepadButton::A, true);
    rumbling.Apply();
    rumbling.Rumble(0.2f, 3.f, 0.1f);
    // The later request replaces the earlier one whole. Keeping the stronger value of each motor
    // would give a high of 1 here, not 0.25.
    rumbling.Rumble(0.5f, 0.25f, 0.3f); // the later request of the frame wins
    const auto taken = rumbling.TakeRumble();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->padId, 5);
    EXPECT_EQ(taken->low, 0.5f);
    EXPECT_EQ(taken->high, 0.25f);
    EXPECT_EQ(taken->seconds, 0.3f);
    EXPECT_FALSE(rumbling.TakeRumble()) << "taken once";
    // Strengths are held within 0 to 1, so 2 becomes 1 and -1 becomes 0.
    rumbling.Rumble(2.f, -1.f, 0.1f);
    const auto clamped = rumbling.TakeRumble();
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->low, 1.f);
    EXPECT_EQ(clamped->high, 0.f);
}

TEST_F(GamepadStateTest, ASwallowedButtonReadsAsUpUntilReleasedAndReleaseAllLetsGoOfEverything) {
    Button(1, GamepadButton::A, true);
    // Swallowing works at once, without an Apply, and also hides the Down already reported for
    // this frame.
    pads.Swallow(GamepadButton::A);
    EXPECT_FALSE(pads.GetButton(GamepadButton::A));
    EXPECT_FALSE(pads.GetButtonDown(GamepadButton::A));
    Button(1, GamepadButton::A, false);
    Button(1, GamepadButton::A, true);
    EXPECT_TRUE(pads.GetButton(GamepadButton::A)) << "the next press is the player's again";

    pads.InjectAxis(1, GamepadAxis::LeftX, -1.f);
    pads.Apply();
    // Unlike pulling the pad out, this keeps pad 1 as the driver, so it need not claim the game
    // again.
    pads.ReleaseAll();
    pads.Apply();
    EXPECT_FALSE(pads.GetButton(GamepadButton::A));
    EXPECT_TRUE(pads.GetButtonUp(GamepadButton::A));
    EXPECT_EQ(pads.GetAxis(GamepadAxis::LeftX), 0.f);
    EXPECT_EQ(pads.Driving()->id, 1) << "losing focus keeps the driver";
}

TEST(AnalogResponseTest, NothingInTheDeadZoneThenTheRestOfTheTravelBentByTheCurve) {
    const AnalogResponse response{0.25f, 2.f};
    struct Case {
        float in, out;
    };
    // For 0.625 the travel past the dead zone is (0.625 - 0.25) / 0.75 = 0.5, and squared that is
    // 0.25. The sign survives the even power, and input beyond 1 counts as 1.
    const Case cases[] = {{0.f, 0.f},     {0.25f, 0.f},  {-0.2f, 0.f},  {0.625f, 0.25f}, {-0.625f, -0.25f},
                          {1.f, 1.f},     {-1.f, -1.f},  {1.7f, 1.f},   {-3.f, -1.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(response.Apply(c.in), c.out) << c.in;
    // No travel is left past such a dead zone, so plain rescaling would divide zero by zero.
    EXPECT_EQ((AnalogResponse{1.f, 1.f}.Apply(1.f)), 0.f) << "a dead zone of the whole travel asks for nothing";
    const AnalogResponse linear{0.f, 1.f};
    EXPECT_FLOAT_EQ(linear.Apply(0.3f), 0.3f);
}

} // namespace
