// Input semantics, headless: keys report Down/Up for exactly one frame, axes, and pointer events that reach
// listeners in the input phase with press data, in order, and only as well-formed Down..Up sequences.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/World.h"
#include "engine/platform/Input.h"

using namespace Engine;

namespace {

// Input is queued through the static Input calls and takes effect when the FrameDriver steps,
// whose input phase updates the key state and hands pointer events to the listeners. Each test
// therefore injects, steps and then checks, and what is injected between two steps shares one
// frame. The static calls reach the current World: normally the fixture's, but a World built
// inside a test takes over until it is destroyed. Pads go the same way, injected into the
// GamepadState that the world's input system holds.
class InputTest : public ::testing::Test {
protected:
    // Must stay above the driver, which is built from it. Members are destroyed in reverse order,
    // so the driver goes before its world.
    World world;
    FrameDriver driver{world};
};

TEST_F(InputTest, KeyDownAndUpAreTrueForExactlyTheOneFrameAfterTheChange) {
    Input::InjectKeyDown(Key::Space);
    EXPECT_FALSE(Input::GetKey(Key::Space)) << "nothing changes before the input phase";
    driver.Step();
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    // Nothing is queued for this step; it ends the Down report while the key stays held.
    driver.Step();
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    Input::InjectKeyDown(Key::Space); // a repeated press of a held key is no new press
    driver.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    Input::InjectKeyUp(Key::Space);
    driver.Step();
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    driver.Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameReportBothAndLeaveTheKeyUp) {
    // The key is up both before and after this step, so comparing its state from frame to frame
    // would lose the tap. Down and Up have to be noted as the changes are applied.
    Input::InjectKeyDown(Key::Return);
    Input::InjectKeyUp(Key::Return);
    Input::InjectKeyUp(Key::Escape); // releasing a key that was never down reports nothing
    driver.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    EXPECT_TRUE(Input::GetKeyUp(Key::Return));
    EXPECT_FALSE(Input::GetKey(Key::Return));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, AxesCombineBothKeysOfEachDirection) {
    struct Case {
        std::vector<Key> held;
        float horizontal;
        float vertical;
    };
    // Two keys for the same direction count once, so A with Left gives -1 and not -2, while
    // opposite directions cancel to 0. The last row shows the axes are independent: S and Up
    // cancel, and Right still counts.
    const std::vector<Case> cases{
        {{}, 0.f, 0.f},
        {{Key::Left}, -1.f, 0.f},
        {{Key::A}, -1.f, 0.f},
        {{Key::Right}, 1.f, 0.f},
        {{Key::D}, 1.f, 0.f},
        {{Key::A, Key::Left}, -1.f, 0.f},
        {{Key::Left, Key::D}, 0.f, 0.f},
        {{Key::W}, 0.f, 1.f},
        {{Key::Down}, 0.f, -1.f},
        {{Key::S, Key::Up, Key::Right}, 1.f, 0.f},
    };
    for (const Case& c : cases) {
        // Keys stay held until released, so each row gets its own world rather than inheriting the
        // keys of the row before.
        World fresh;
        FrameDriver d(fresh);
        for (Key k : c.held) Input::InjectKeyDown(k);
        d.Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << "keys held: " << c.held.size();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << "keys held: " << c.held.size();
    }
    // Axis names are case-sensitive, and an unknown one throws instead of quietly reading as 0.
    EXPECT_THROW(Input::GetAxisRaw("horizontal"), std::invalid_argument);
}

TEST_F(InputTest, PointerEventsReachListenersInTheInputPhaseWithPressData) {
    std::vector<PointerEvent> seen;
    Input::AddPointerListener([&](PointerEvent& e) { seen.push_back(e); });
    driver.Step();
    // A press is stamped with the time of the frame that handles it, not of the injection, hence
    // one frame length added to the clock before the step.
    const double pressFrameTime = world.GetClock().RealTime() + driver.FrameLength();
    Input::InjectPointerDown(0, {100.f, 200.f});
    Input::InjectPointerMove(0, {110.f, 190.f});
    EXPECT_TRUE(seen.empty()) << "events wait for the input phase";
    driver.Step();
    Input::InjectPointerMove(0, {110.f, 190.f}); // no movement, no drag
    Input::InjectPointerMove(0, {130.f, 180.f});
    Input::InjectPointerUp(0, {135.f, 180.f});
    driver.Step();

    // Five injections make four events. The move to the same place gives none, and the last
    // stretch from 130 to 135 arrives with the Up rather than as a Drag of its own.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, PointerEventType::Down);
    EXPECT_EQ(seen[0].data.position, glm::vec2(100.f, 200.f));
    EXPECT_EQ(seen[0].data.delta, glm::vec2(0.f));
    EXPECT_EQ(seen[1].type, PointerEventType::Drag);
    EXPECT_EQ(seen[1].data.delta, glm::vec2(10.f, -10.f));
    EXPECT_EQ(seen[2].type, PointerEventType::Drag);
    // The delta runs from the previous position, (110, 190) to (130, 180). Measured from the press
    // it would be (30, -20).
    EXPECT_EQ(seen[2].data.delta, glm::vec2(20.f, -10.f));
    EXPECT_EQ(seen[3].type, PointerEventType::Up);
    EXPECT_EQ(seen[3].data.position, glm::vec2(135.f, 180.f));
    // The press data stays that of the Down for the whole sequence, even across frames.
    for (const PointerEvent& e : seen) {
        EXPECT_EQ(e.data.pointerId, 0);
        EXPECT_EQ(e.data.pressPosition, glm::vec2(100.f, 200.f));
        EXPECT_DOUBLE_EQ(e.data.pressTime, pressFrameTime);
    }
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, MalformedPointerSequencesAreRepairedOrDropped) {
    std::vector<PointerEvent> seen;
    Input::AddPointerListener([&](PointerEvent& e) { seen.push_back(e); });
    Input::InjectPointerMove(3, {1.f, 1.f}); // never went down
    Input::InjectPointerUp(3, {1.f, 1.f});
    Input::InjectPointerDown(1, {10.f, 10.f});
    Input::InjectPointerDown(2, {50.f, 50.f});
    Input::InjectPointerDown(1, {20.f, 20.f}); // pressed again without a release: the first press ends
    driver.Step();
    // What arrives is Down for 1, Down for 2, an Up made up for 1, and Down for 1 again; the stray
    // move and release of pointer 3 leave no trace.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, PointerEventType::Down);
    EXPECT_EQ(seen[1].data.pointerId, 2);
    EXPECT_EQ(seen[2].type, PointerEventType::Up);
    // The made-up Up carries the pointer's last known place, not that of the new press, so the
    // first sequence ends where it was.
    EXPECT_EQ(seen[2].data.position, glm::vec2(10.f, 10.f));
    EXPECT_EQ(seen[3].type, PointerEventType::Down);
    EXPECT_EQ(seen[3].data.pressPosition, glm::vec2(20.f, 20.f));
    EXPECT_EQ(Input::Pointers().size(), 2u);
}

TEST_F(InputTest, ListenersMayChangeTheListWhileAnEventIsDispatched) {
    std::vector<std::string> calls;
    int late = 0;
    int first = 0;
    // The id is captured by reference because it is assigned only after this call returns; the
    // callback reads it later, during dispatch.
    first = Input::AddPointerListener([&](PointerEvent& e) {
        calls.push_back("first");
        e.used = true;
        // The callback removes itself and then carries on using its captures, so the function
        // object has to outlive its own removal until the call returns.
        Input::RemovePointerListener(first);
        Input::AddPointerListener([&](PointerEvent&) { ++late; });
    });
    Input::AddPointerListener([&](PointerEvent& e) { calls.push_back(e.used ? "second saw used" : "second"); });
    Input::InjectPointerDown(0, {1.f, 1.f});
    Input::InjectPointerUp(0, {1.f, 1.f});
    driver.Step();
    // The used mark does not stop delivery; later listeners still get the event and can see the
    // mark. The Up is a new event and starts unmarked.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second saw used", "second"}));
    EXPECT_EQ(late, 1) << "a listener added during the Down hears from the Up on";
}

TEST_F(InputTest, AListenerRemovedByAnotherIsNotCalledAgainNotEvenLaterInTheSameEvent) {
    std::vector<std::string> calls;
    int victim = 0;
    int added = 0;
    Input::AddPointerListener([&](PointerEvent&) {
        calls.push_back("remover");
        // This runs again on the Up, when the id is already gone, so removing an unknown listener
        // must do no harm.
        Input::RemovePointerListener(victim);
        // Added and removed again before the next event: it never hears anything.
        added = Input::AddPointerListener([&](PointerEvent&) { calls.push_back("never"); });
        Input::RemovePointerListener(added);
    });
    victim = Input::AddPointerListener([&](PointerEvent&) { calls.push_back("victim"); });
    Input::AddPointerListener([&](PointerEvent&) { calls.push_back("last"); });
    Input::InjectPointerDown(0, {1.f, 1.f});
    Input::InjectPointerUp(0, {1.f, 1.f});
    driver.Step();
    // The victim is still registered when the Down starts, so dispatch has to notice removals as
    // it goes along and still reach the listener after the gap.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "last", "remover", "last"}));
}

TEST_F(InputTest, ReleaseAllLetsGoOfHeldKeysAndPointers) {
    std::vector<PointerEvent> seen;
    Input::AddPointerListener([&](PointerEvent& e) { seen.push_back(e); });
    Input::InjectKeyDown(Key::Left);
    Input::InjectPointerDown(0, {5.f, 5.f});
    driver.Step();
    Input::InjectPointerMove(0, {8.f, 5.f});
    // The move queued just before is not thrown away: it makes the second event, and the Up then
    // comes at the place moved to, (8, 5).
    Input::System().ReleaseAll();
    driver.Step();
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].type, PointerEventType::Up);
    EXPECT_EQ(seen[2].data.position, glm::vec2(8.f, 5.f));
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, AFreshWorldStartsWithNoInputState) {
    int heard = 0;
    Input::AddPointerListener([&](PointerEvent&) { ++heard; });
    Input::InjectKeyDown(Key::D);
    driver.Step();
    {
        // Building this world makes it current, so the press below goes to its input and not to
        // the listener registered in the outer one.
        World fresh;
        FrameDriver d(fresh);
        Input::InjectPointerDown(0, {1.f, 1.f});
        d.Step();
        EXPECT_FALSE(Input::GetKey(Key::D));
        EXPECT_EQ(heard, 0);
    }
    // No step is needed: the outer world kept its key state while the inner one was current.
    EXPECT_TRUE(Input::GetKey(Key::D)) << "the first world is current again";
}

} // namespace

namespace {

TEST_F(InputTest, TheLastDeviceUsedIsTheLastToPressAndTouchUntilThen) {
    EXPECT_EQ(Input::LastDevice(), InputDevice::Touch);
    GamepadState& pads = Input::System().Gamepads();
    pads.InjectAdded(1, "Pad", false);
    pads.InjectAxis(1, GamepadAxis::LeftX, 0.9f);
    driver.Step();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Touch) << "a pad that drives nothing yet says nothing";

    struct Step {
        const char* name;
        std::function<void()> act;
        InputDevice device;
    };
    // The rows build on each other, in this order. After the finger, the nudge still expects
    // Touch, which shows that a small stick movement does not count as use, nor does the A button
    // still held from before.
    const Step steps[] = {
        {"a key", [] { Input::InjectKeyDown(Key::Left); }, InputDevice::Keyboard},
        {"a key let go", [] { Input::InjectKeyUp(Key::Left); }, InputDevice::Keyboard},
        {"a pad button", [&] { pads.InjectButton(1, GamepadButton::A, true); }, InputDevice::Gamepad},
        {"a finger", [] { Input::InjectPointerDown(0, {10.f, 10.f}); }, InputDevice::Touch},
        {"the stick nudged", [&] { pads.InjectAxis(1, GamepadAxis::LeftX, 0.2f); }, InputDevice::Touch},
        {"the stick pushed far", [&] { pads.InjectAxis(1, GamepadAxis::LeftY, -0.8f); }, InputDevice::Gamepad},
    };
    for (const Step& s : steps) {
        s.act();
        driver.Step();
        EXPECT_EQ(Input::LastDevice(), s.device) << s.name;
    }
}

TEST_F(InputTest, KeysSteerFullyAndOverrideThePadWhichSteersThroughItsResponse) {
    GamepadState& pads = Input::System().Gamepads();
    pads.InjectAdded(1, "Pad", false);
    // A stick alone claims nothing, so a button has to make this pad the driver. Back serves
    // because it does not steer.
    pads.InjectButton(1, GamepadButton::Back, true);
    pads.InjectAxis(1, GamepadAxis::LeftX, -0.6f);
    driver.Step();
    // The expected value comes from the response in use, so tuning its dead zone or curve does not
    // break this check.
    EXPECT_FLOAT_EQ(Input::Steering(), Input::System().steeringResponse.Apply(-0.6f));
    EXPECT_GT(Input::Steering(), -0.6f) << "the curve is gentler than the stick near the middle";
    // The stick still points left. The result is exactly 1 because the key replaces the pad's
    // steering rather than adding to it.
    Input::InjectKeyDown(Key::D);
    driver.Step();
    EXPECT_EQ(Input::Steering(), 1.f);
    Input::InjectKeyUp(Key::D);
    driver.Step();
    // The stick was never injected again; its held position takes effect once the key is up.
    EXPECT_LT(Input::Steering(), 0.f);
}

TEST_F(InputTest, APressSwallowedByTheInterfaceReadsAsUpUntilReleased) {
    GamepadState& pads = Input::System().Gamepads();
    pads.InjectAdded(1, "Pad", false);
    Input::InjectKeyDown(Key::Space);
    Input::InjectKeyDown(Key::Left);
    pads.InjectButton(1, GamepadButton::A, true);
    driver.Step();
    // Called between steps, it acts on what is held now and takes effect at once.
    Input::SwallowPress();
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetButton(GamepadButton::A));
    EXPECT_TRUE(Input::GetKey(Key::Left)) << "only what makes a press is swallowed";
    driver.Step();
    EXPECT_FALSE(Input::GetKey(Key::Space)) << "still swallowed while held";
    // The release needs a step before the next press, because it is what ends the swallowing.
    Input::InjectKeyUp(Key::Space);
    pads.InjectButton(1, GamepadButton::A, false);
    driver.Step();
    Input::InjectKeyDown(Key::Space);
    pads.InjectButton(1, GamepadButton::A, true);
    driver.Step();
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetButton(GamepadButton::A));
}

} // namespace
