// The hand's words name the controls of the device last used, change when the player picks up another
// device while a hint shows, and a stick pushed part way teaches the steering lesson as a finger does.
#include "tests/tutorial/TutorialFixture.h"

#include "engine/platform/Input.h"
#include "tutorial/TutorialHints.h"

namespace TutorialTesting {
namespace {

using Engine::InputDevice;
using Hint = TutorialHints::Hint;

TEST(TutorialHintsTest, EachHintNamesTheControlsOfEachDevice) {
    struct Case {
        Hint hint;
        InputDevice device;
        const char* text;
    };
    const Case cases[] = {
        {Hint::TurnLeft, InputDevice::Touch, "Press here to turn Left"},
        {Hint::TurnLeft, InputDevice::Keyboard, "Press the left arrow to turn Left"},
        {Hint::TurnLeft, InputDevice::Gamepad, "Tilt the stick left to turn Left"},
        {Hint::TurnRight, InputDevice::Touch, "Press here to turn Right"},
        {Hint::TurnRight, InputDevice::Keyboard, "Press the right arrow to turn Right"},
        {Hint::TurnRight, InputDevice::Gamepad, "Tilt the stick right to turn Right"},
        {Hint::UsePowerUp, InputDevice::Touch, "Press here to use the power up"},
        {Hint::UsePowerUp, InputDevice::Keyboard, "Press Space to use the power up"},
        {Hint::UsePowerUp, InputDevice::Gamepad, "Press A to use the power up"},
    };
    for (const Case& c : cases) EXPECT_EQ(TutorialHints::Text(c.hint, c.device), c.text);
}

class TutorialDeviceTest : public TutorialFixture {
protected:
    Engine::GamepadState& Pads() { return Engine::Input::System().Gamepads(); }
};

TEST_F(TutorialDeviceTest, TheHintOnShowFollowsTheDeviceAndAStickPartWayTeachesTheLesson) {
    StartAndReachSteering();
    EXPECT_EQ(HandText(), "Press here to turn Left");

    Engine::Input::InjectKeyDown(Engine::Key::Up); // a key that steers nothing
    Steps(2);
    EXPECT_EQ(HandText(), "Press the left arrow to turn Left");
    Engine::Input::InjectKeyUp(Engine::Key::Up);

    Pads().InjectAdded(1, "Pad", false);
    Pads().InjectButton(1, Engine::GamepadButton::Y, true);
    Steps(2);
    EXPECT_EQ(HandText(), "Tilt the stick left to turn Left");

    Pads().InjectAxis(1, Engine::GamepadAxis::LeftX, -0.5f); // part way
    Run(1.2);
    EXPECT_EQ(manager->HandPosIndex(), 1) << "steering part way counts as steering that way";
    EXPECT_EQ(HandText(), "Tilt the stick right to turn Right");
    Pads().InjectAxis(1, Engine::GamepadAxis::LeftX, 0.7f);
    Run(1.2);
    EXPECT_EQ(manager->TutorialPhase(), Phase::Push);
    EXPECT_EQ(manager->Info(), "Press A to use the power up");
}

} // namespace
} // namespace TutorialTesting
