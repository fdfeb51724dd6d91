// SDL events become engine input without a window: coordinates flip to a bottom-left origin in drawable pixels,
// fingers get small reusable ids, and synthetic or repeated events are dropped.
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlEventTranslator.h"

using namespace Engine;

namespace {

// Feeds hand-built SDL events to a translator and checks the pointer and key state the engine ends
// up with. The three builders zero an event and fill in only the fields a test cares about. Feed
// passes the event to the shared Input system, a listener on that system appends pointer events to
// `seen`, and each fixture test calls driver.Step() before it checks what arrived. The last test
// needs no fixture, since it calls the key mapping directly.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

class InputSdlEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        translator.SetSizes({270, 480}, {540, 960}); // a high-DPI window: two pixels per window unit
        Input::AddPointerListener([this](PointerEvent& e) { seen.push_back(e); });
    }
    // True means the event was of a kind the translator handles, even if it then dropped it, so a
    // test of dropping must look at `seen` or the key state instead.
    void Feed(const SDL_Event& e) { EXPECT_TRUE(translator.Translate(e, Input::System())); }
    World world;
    // Holds on to `world`, so it has to be declared after it: members are built in this order and
    // destroyed in reverse.
    FrameDriver driver{world};
    SdlEventTranslator translator;
    std::vector<PointerEvent> seen;
};

TEST_F(InputSdlEventTest, FingersScaleToDrawablePixelsFromTheBottomLeft) {
    Feed(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
    Feed(Finger(SDL_FINGERMOTION, 1001, 0.5f, 1.f));
    Feed(Finger(SDL_FINGERUP, 1001, 0.5f, 1.f));
    driver.Step();
    ASSERT_EQ(seen.size(), 3u);
    // SDL gives fingers as fractions of the window with y growing downward: 0.25 * 540 = 135
    // across, (1 - 0.25) * 960 = 720 up.
    EXPECT_EQ(seen[0].data.position, glm::vec2(135.f, 720.f));
    EXPECT_EQ(seen[1].data.position, glm::vec2(270.f, 0.f));
    EXPECT_EQ(seen[2].type, PointerEventType::Up);
}

TEST_F(InputSdlEventTest, FingersGetTheLowestFreeIdAndTheMouseIsMinusOne) {
    Feed(Finger(SDL_FINGERDOWN, 500, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERDOWN, 900, 0.2f, 0.2f));
    Feed(Finger(SDL_FINGERUP, 500, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.3f, 0.3f)); // reuses the freed 0
    Feed(Finger(SDL_FINGERMOTION, 77, 0.3f, 0.3f)); // unknown finger: nothing
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    driver.Step();
    std::vector<int> ids;
    for (const PointerEvent& e : seen) ids.push_back(e.data.pointerId);
    // Finger 500 takes 0 and 900 takes 1; the release of 500 still carries 0, and only then can 42
    // take it. The mouse stays outside the finger numbering.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0, 0, -1}));
    EXPECT_EQ(seen.back().data.position, glm::vec2(20.f, 920.f)) << "window units times two, y from the bottom";
}

TEST_F(InputSdlEventTest, MouseEventsMadeFromTouchesAndDragsWithoutAPressAreDropped) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 30;
    Feed(motion);
    // This release comes from a real mouse, yet it is dropped as well, because the touch-made
    // press before it never counted as a press.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    driver.Step();
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputSdlEventTest, KeysMapToEngineKeysAndRepeatsAreNoNewPresses) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_q)); // not a game key
    driver.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKey(Key::A));
    Feed(KeyEvent(SDL_KEYUP, SDLK_AC_BACK));
    // Release and repeat arrive within the same step, so a repeat taken as a press would leave
    // Back held after it.
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, 1));
    driver.Step();
    EXPECT_FALSE(Input::GetKey(Key::Back)) << "a repeat arriving after the release is ignored";
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // Called directly rather than through Feed, because a window event is not input and the
    // translator must report false.
    EXPECT_FALSE(translator.Translate(other, Input::System()));
}

TEST(InputSdlKeyMapTest, EveryGameKeyHasAnSdlKey) {
    const std::vector<std::pair<SDL_Keycode, Key>> table{
        {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
        {SDLK_a, Key::A},         {SDLK_d, Key::D},           {SDLK_w, Key::W},         {SDLK_s, Key::S},
        {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Return}, {SDLK_AC_BACK, Key::Back},
        {SDLK_F12, Key::F12},
    };
    for (const auto& [code, key] : table) EXPECT_EQ(SdlEventTranslator::KeyFromSdl(code), key) << code;
}

} // namespace
