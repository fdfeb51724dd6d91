// The whole game played with a game controller alone: the real start-up scene run headless with a
// virtual pad, through the main menu, a setting switched, back, the level selector and a level, then
// a match steered with the stick, a power-up used with A, the pause opened and closed with Start, a
// press on Resume that does not use a power-up, rumble on a shove that follows the vibration setting,
// and the pad pulled out, which pauses the match.
#include <functional>

#include <gtest/gtest.h>

#include "core/BoolPrefs.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/Input.h"
#include "flow/GameDirector.h"
#include "flow/SplashDirector.h"
#include "karts/PlayerController.h"
#include "main/MenuScene.h"
#include "main/SplashScene.h"
#include "tests/support/GameTest.h"
#include "tests/support/VirtualPad.h"
#include "ui/FocusNavigator.h"
#include "ui/LevelSelector.h"
#include "ui/MenuDirector.h"
#include "ui/PanelGame.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelMenu.h"
#include "ui/PanelPause.h"
#include "ui/PanelSettings.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/SettingToggle.h"

namespace {

using namespace Scrumble::Game;
using Button = SDL_GameControllerButton;

class GamepadPlayTest : public TestSupport::GameTest {
protected:
    GamepadPlayTest() {
        // A player past the tutorial: level 1 of the selector is open.
        store->SetString("PLAYER_DATA", R"({"_level":1,"_coins":100,"_gems":100,"_lifes":100,"tutorialCompleted":true})");
        Scrumble::RegisterSplashScene();
        Scrumble::RegisterMenuScene();
        world->LoadScene(SplashDirector::kSplashScene);
    }
    // One frame of a headless run that reads pads: their events, then the world's frame.
    void Frame() {
        gamepads.PumpEvents(Engine::Input::System());
        driver.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done`, at most `seconds` of them; false if it never came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Tap(Button button) {
        pad.Button(button, true);
        Frames(2);
        pad.Button(button, false);
        Frames(2);
    }
    static UI::MenuDirector& Menu() { return *UI::MenuDirector::instance; }
    static UI::FocusNavigator* Focus() {
        return Menu().panelMenu->gameObject()->GetComponentInParent<UI::FocusNavigator>();
    }
    static UI::PanelPause* Pause() { return Menu().panelGame->panelPause; }
    static Bunzo::PlayerController* Player() { return GameDirector::instance->player; }
    static bool InMatch() { return GameDirector::instance && GameDirector::instance->GameState() == Structs::GameState::Game; }
    static bool FocusedOn(const UITools::FlexibleUIButton* button) { return Focus() && Focus()->Focused() == button; }

    Engine::GamepadInput gamepads;
    TestSupport::VirtualPad pad{"Virtual pad"};
};

TEST_F(GamepadPlayTest, AMenuFlowAndAMatchWithThePadAlone) {
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    ASSERT_TRUE(RunUntil([] { return UI::MenuDirector::instance && FocusedOn(Menu().panelMenu->playButton); }, 10.0))
        << "the main menu comes up with the focus on Play";

    // The gear over Play, the settings, the vibration switch (the third), off, and back with B.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Tap(SDL_CONTROLLER_BUTTON_A);
    UI::PanelSettings* settings = Menu().panelMenu->panelSettings;
    ASSERT_TRUE(RunUntil([&] { return settings->isShowing && FocusedOn(settings->soundToggle->button); }, 2.0));
    pad.Stick(SDL_CONTROLLER_AXIS_LEFTY, 1.f); // the stick held down: once, then again after the repeat pause
    Frames(30);
    pad.Stick(SDL_CONTROLLER_AXIS_LEFTY, 0.f);
    Frames(2);
    ASSERT_TRUE(FocusedOn(settings->vibrationToggle->button));
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(BoolPrefs::GetBool("VIBRATION_ACTIVE", true));
    EXPECT_TRUE(BoolPrefs::GetBool("SOUND_ACTIVE", true)) << "only the focused switch";
    Tap(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(RunUntil([&] { return !settings->isShowing && FocusedOn(Menu().panelMenu->playButton); }, 2.0));

    // The level selector under Play, its first level, and the match.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(SDL_CONTROLLER_BUTTON_A);
    UI::PanelLevelSelector* levels = Menu().panelMenu->panelLevelSelector;
    ASSERT_TRUE(RunUntil([&] { return levels->isShowing && FocusedOn(levels->levelList[0]->levelButton); }, 2.0));
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(RunUntil(InMatch, 15.0)) << "level 1 starts and its count-down ends";
    EXPECT_EQ(GameDirector::instance->CurrentLevel(), 1);
    Player()->autoMove = false; // the kart stays on the arena however long the test plays


    // The stick steers as far as it is pushed.
    pad.Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    Frames(3);
    const float pushed = Engine::GamepadInput::AxisValue(Engine::GamepadAxis::LeftX, 19660);
    EXPECT_FLOAT_EQ(Player()->Input().direction, Engine::Input::System().steeringResponse.Apply(pushed));
    EXPECT_GT(Player()->Input().direction, 0.2f);
    EXPECT_LT(Player()->Input().direction, 0.6f);
    pad.Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.f);
    Frames(3);
    EXPECT_EQ(Player()->Input().direction, 0.f);

    // A uses the power-up held.
    Player()->CurrentPowerUp().powerUpType = Structs::PowerUpType::SpeedBoost;
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Player()->CurrentPowerUp().isActive);
    ASSERT_TRUE(RunUntil([] { return !Player()->CurrentPowerUp().isActive; }, 10.0));

    // Start pauses and resumes.
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Pause()->IsOpen());
    EXPECT_TRUE(GameManager::instance->isPaused);
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Pause()->IsOpen());
    EXPECT_FALSE(GameManager::instance->isPaused);

    // Resume pressed with A does not also use the power-up held.
    Player()->CurrentPowerUp().powerUpType = Structs::PowerUpType::SpeedBoost;
    Tap(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(Pause()->IsOpen());
    ASSERT_TRUE(RunUntil([] { return Focus()->Focused() && Focus()->Focused()->gameObject()->Name() == "Resume"; }, 1.0));
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frames(20); // held on after the pause closed
    EXPECT_FALSE(Pause()->IsOpen());
    EXPECT_FALSE(Player()->CurrentPowerUp().isActive);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    Frames(2);

    // Rumble follows the vibration switch, which is off now.
    const std::int32_t player = Player()->bunzoData.BunzoId;
    EventsManager::CastPlayerPush(player); // the player shoves
    Frames(2);
    EXPECT_TRUE(pad.rumbles.empty());
    BoolPrefs::SetBool("VIBRATION_ACTIVE", true);
    EventsManager::CastPlayerPush(player); // the player shoves
    Frames(2);
    EXPECT_FALSE(pad.rumbles.empty());

    // Pulling the pad out pauses the match.
    ASSERT_TRUE(InMatch());
    pad.Unplug();
    Frames(2);
    EXPECT_TRUE(Pause()->IsOpen());
    EXPECT_TRUE(GameManager::instance->isPaused);
}

} // namespace
