// Game controllers through SDL, with virtual pads: hot-plugging, buttons and axes as the engine reads
// them, rumble to the pad that drives, a new world hearing of pads already in, mapping files whose bad
// lines are ignored with one log line each, and joysticks without a mapping ignored with one log line.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/Input.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualPad.h"

using namespace Engine;
using TestSupport::VirtualPad;

namespace {

// Drives GamepadInput with virtual SDL pads and reads the results back through the engine's Input.
// A test changes a pad, then calls Frame, which pumps the controller events into the current input
// system and steps the world; nothing is expected to show before that. Warnings logged meanwhile
// are collected, so tests can count them and look for the text that names the culprit.
class GamepadInputTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so warnings from starting GamepadInput itself
    // are not collected.
    GamepadInputTest() {
        _sink = Log::AddSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
    }
    // The sink holds this, so it has to go before the warnings list is destroyed.
    ~GamepadInputTest() override { Log::RemoveSink(_sink); }
    // One frame as a run without a window makes it: controller events first, then the world.
    void Frame() {
        gamepads.PumpEvents(Input::System());
        driver.Step();
    }
    // Asks Input::System() on each call instead of keeping a reference, because a newly made World
    // becomes the current one.
    const GamepadState& Pads() { return Input::System().Gamepads(); }

    // Declared before the driver, which is built on it and so must be destroyed first.
    World world;
    FrameDriver driver{world};
    GamepadInput gamepads;
    std::vector<std::string> warnings;

private:
    int _sink = 0;
};

TEST_F(GamepadInputTest, PadsArePluggedInPressedMovedAndPulledOut) {
    ASSERT_TRUE(gamepads.Started());
    VirtualPad first("First pad");
    // The false makes a pad that cannot rumble, which canRumble reports below.
    VirtualPad second("Second pad", false);
    ASSERT_TRUE(first.Plugged() && second.Plugged()) << SDL_GetError();
    Frame();
    ASSERT_EQ(Pads().Pads().size(), 2u);
    EXPECT_EQ(gamepads.OpenPads(), 2u);
    // Being plugged in is not enough to drive; a pad has to be used first.
    EXPECT_EQ(Pads().Driving(), nullptr);

    second.Button(SDL_CONTROLLER_BUTTON_B, true);
    // SDL's vertical axis grows downwards, so the engine flips it: -1 here is read back as 1.
    second.Stick(SDL_CONTROLLER_AXIS_LEFTY, -1.f); // SDL's up
    second.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
    Frame();
    ASSERT_NE(Pads().Driving(), nullptr);
    EXPECT_EQ(Pads().Driving()->id, second.Id());
    EXPECT_EQ(Pads().Driving()->name, "Second pad");
    EXPECT_FALSE(Pads().Driving()->canRumble);
    EXPECT_TRUE(Input::GetButtonDown(GamepadButton::B));
    EXPECT_EQ(Pads().GetAxis(GamepadAxis::LeftY), 1.f) << "the engine's sticks point up";
    EXPECT_EQ(Pads().GetAxis(GamepadAxis::TriggerRight), 1.f);
    EXPECT_EQ(Pads().GetAxis(GamepadAxis::TriggerLeft), 0.f) << "a trigger at rest reads 0";
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);

    // Pulling out the driving pad is reported as a loss, while the unused one stays in the list
    // and takes over with its own button press.
    second.Unplug();
    Frame();
    EXPECT_TRUE(Input::DrivingPadLost());
    EXPECT_EQ(Pads().Pads().size(), 1u);
    EXPECT_EQ(gamepads.OpenPads(), 1u);
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frame();
    EXPECT_EQ(Pads().Driving()->id, first.Id());
    EXPECT_EQ(Input::Steering(), -1.f);
}

TEST_F(GamepadInputTest, RumbleReachesTheDrivingPadAtTheNextFrame) {
    VirtualPad pad;
    Frame();
    // Rumble goes to the driving pad, so the pad has to be used before CanRumble can hold.
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    ASSERT_TRUE(Input::CanRumble());
    Input::Rumble(1.f, 0.5f, 0.2f);
    Frame();
    ASSERT_FALSE(pad.rumbles.empty());
    // Strengths from 0 to 1 are scaled to 16 bits and rounded: 1 gives 65535, and 0.5 gives
    // 32767.5, which becomes 32768.
    EXPECT_EQ(pad.rumbles.front().low, 65535);
    EXPECT_EQ(pad.rumbles.front().high, 32768);
}

TEST_F(GamepadInputTest, ANewWorldHearsOfThePadsAlreadyIn) {
    VirtualPad pad;
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f);
    Frame();
    ASSERT_EQ(Pads().Pads().size(), 1u);
    // The pad is neither replugged nor moved after this, so its entry and its trigger value of 1
    // must reach the new world without a fresh change on the pad.
    World next; // the current world now
    FrameDriver nextDriver{next};
    gamepads.PumpEvents(Input::System());
    nextDriver.Step();
    ASSERT_EQ(Input::System().Gamepads().Pads().size(), 1u);
    EXPECT_EQ(Input::System().Gamepads().Pads().front().axes[static_cast<int>(GamepadAxis::TriggerLeft)], 1.f)
        << "with where its axes rest";
}

TEST_F(GamepadInputTest, AMappingFileAddsItsGoodLinesAndNamesEachBadOneOnce) {
    TestSupport::TempDir dir;
    const auto file = dir / "mappings.txt";
    const std::string platform = SDL_GetPlatform();
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before it is read.
    std::ofstream(file) << "# pads of the lab\n"
                        << "\n"
                        << "03000000f00d0000beef000000000000,Lab Pad,a:b0,b:b1,leftx:a0,platform:" << platform << ",\n"
                        << "this is not a mapping\n"
                        << "03000000f00d0000beef000001000000,Other Platform Pad,a:b0,platform:NoSuchOS,\n";
    EXPECT_EQ(GamepadInput::AddMappingsFromFile(file), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("line 4"), std::string::npos) << warnings.front();

    // Cleared so that the next count covers the missing file alone, which gives 0 mappings and one
    // warning instead of an exception.
    warnings.clear();
    EXPECT_EQ(GamepadInput::AddMappingsFromFile(dir / "missing.txt"), 0);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(GamepadInputTest, AJoystickWithoutAMappingIsIgnoredWithOneLogLine) {
    VirtualPad stick("Flight stick", false, SDL_JOYSTICK_TYPE_FLIGHT_STICK);
    ASSERT_TRUE(stick.Plugged());
    Frame();
    // A press would make a mapped pad drive. Here it must change nothing, and the second frame
    // must not log the joystick again.
    stick.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_TRUE(Pads().Pads().empty());
    EXPECT_EQ(Pads().Driving(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("Flight stick"), std::string::npos) << warnings.front();
}

} // namespace
