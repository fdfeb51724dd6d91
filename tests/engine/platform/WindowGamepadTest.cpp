// A window asked to read game controllers opens them and hands their events to the world's input from
// its own pump; one not asked opens none.
#include <cstdlib>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/World.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "tests/support/VirtualPad.h"

using namespace Engine;

namespace {

TEST(WindowGamepadTest, TheWindowsPumpFeedsThePadsIntoTheWorld) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    World world;
    FrameDriver driver{world};
    WindowSettings plain{"no pads", 64, 64, false, false, false, true};
    {
        Window window(plain);
        EXPECT_EQ(window.Gamepads(), nullptr);
    }
    WindowSettings settings = plain;
    settings.gamepads = true;
    // SDL drops pad buttons while none of its windows has the keyboard focus; tests share one display,
    // where another test's window may hold it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Window window(settings);
    ASSERT_NE(window.Gamepads(), nullptr);
    TestSupport::VirtualPad pad;
    ASSERT_TRUE(pad.Plugged());
    window.PumpEvents();
    driver.Step();
    EXPECT_EQ(Input::System().Gamepads().Pads().size(), 1u);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    window.PumpEvents();
    driver.Step();
    EXPECT_TRUE(Input::GetButtonDown(GamepadButton::Start));
}

} // namespace
