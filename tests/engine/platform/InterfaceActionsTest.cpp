// The menus' actions: a held direction fires at once, then repeats after a pause and at a steady rate
// (in real time); the stick engages past half way and lets go only well below; presses fire once.
#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/InterfaceActions.h"

using namespace Engine;

namespace {

using Frame = InterfaceActions::Frame;

Frame Holding(bool up, glm::vec2 stick = glm::vec2(0.f)) {
    Frame f;
    f.directions[0] = up;
    f.stick = stick;
    return f;
}

TEST(InterfaceActionsTest, AHeldDirectionFiresThenRepeatsAfterAPause) {
    InterfaceActions actions;
    std::vector<double> fired;
    for (double t = 0.0; t < 0.6; t += 0.01) {
        actions.Update(Holding(true), t);
        if (actions.Fired(InterfaceAction::Up)) fired.push_back(t);
        EXPECT_FALSE(actions.Fired(InterfaceAction::Down));
    }
    ASSERT_EQ(fired.size(), 3u); // at once, after the first pause, one repeat later
    EXPECT_DOUBLE_EQ(fired[0], 0.0);
    EXPECT_NEAR(fired[1], InterfaceActions::kFirstRepeat, 0.011);
    EXPECT_NEAR(fired[2] - fired[1], InterfaceActions::kRepeat, 0.011);
    actions.Update(Holding(false), 0.6);
    EXPECT_FALSE(actions.Fired(InterfaceAction::Up));
    actions.Update(Holding(true), 0.61);
    EXPECT_TRUE(actions.Fired(InterfaceAction::Up)) << "let go and pressed again fires at once";
}

TEST(InterfaceActionsTest, TheStickEngagesPastHalfWayAndLetsGoOnlyWellBelow) {
    InterfaceActions actions;
    struct Step {
        glm::vec2 stick;
        bool right, left;
    };
    const Step steps[] = {
        {{0.45f, 0.f}, false, false}, // not yet
        {{0.55f, 0.f}, true, false},  // engaged: fires
        {{0.35f, 0.f}, false, false}, // still held (above the release margin), no repeat yet
        {{0.2f, 0.f}, false, false},  // let go
        {{0.6f, 0.f}, true, false},   // a new push fires again
        {{-0.9f, 0.f}, false, true},  // straight across to the other side
    };
    double t = 0.0;
    for (const Step& s : steps) {
        actions.Update(Holding(false, s.stick), t += 0.05);
        EXPECT_EQ(actions.Fired(InterfaceAction::Right), s.right) << s.stick.x;
        EXPECT_EQ(actions.Fired(InterfaceAction::Left), s.left) << s.stick.x;
    }
    actions.Update(Holding(false, {0.f, 0.8f}), t += 0.05);
    EXPECT_TRUE(actions.Fired(InterfaceAction::Up)) << "+y is up";
}

// Through the input system: keys and the driving pad make the same actions.
TEST(InterfaceActionsTest, KeysAndPadsMakeTheSameActions) {
    World world;
    FrameDriver driver{world};
    GamepadState& pads = Input::System().Gamepads();
    pads.InjectAdded(3, "Pad", false);
    struct Case {
        const char* name;
        Key key;
        GamepadButton button;
        InterfaceAction action;
    };
    const Case cases[] = {
        {"press", Key::Return, GamepadButton::A, InterfaceAction::Press},
        {"back", Key::Escape, GamepadButton::B, InterfaceAction::Back},
        {"down", Key::Down, GamepadButton::DpadDown, InterfaceAction::Down},
        {"left", Key::Left, GamepadButton::DpadLeft, InterfaceAction::Left},
    };
    for (const Case& c : cases) {
        Input::InjectKeyDown(c.key);
        driver.Step();
        EXPECT_TRUE(Input::GetActionDown(c.action)) << c.name << " by key";
        Input::InjectKeyUp(c.key);
        driver.Step();
        EXPECT_FALSE(Input::GetActionDown(c.action)) << c.name;
        pads.InjectButton(3, c.button, true);
        driver.Step();
        EXPECT_TRUE(Input::GetActionDown(c.action)) << c.name << " by pad";
        pads.InjectButton(3, c.button, false);
        driver.Step();
    }
    pads.InjectButton(3, GamepadButton::Start, true);
    driver.Step();
    EXPECT_TRUE(Input::GetActionDown(InterfaceAction::Pause));
    Input::InjectKeyDown(Key::Shift);
    Input::InjectKeyDown(Key::Tab);
    driver.Step();
    EXPECT_TRUE(Input::GetActionDown(InterfaceAction::Previous));
    EXPECT_FALSE(Input::GetActionDown(InterfaceAction::Next));
}

} // namespace
