// The player's kart: touch steering through the hub, the keyboard path, the power-up button and
// the name label.
#include "tests/karts/KartFixture.h"

#include "engine/Screen.h"
#include "engine/platform/Input.h"
#include "karts/PlayerController.h"

namespace KartTesting {
namespace {

class PlayerKartTest : public KartFixture {
protected:
    PlayerKartTest() {
        BuildArena(Hexagon(2));
        player = PlayerKart();
        player->autoMove = false;
        SetState(Structs::GameState::Game);
        Steps(2);
    }
    static PointerEventData At(float x, float pressX) { return {{x, 900.f}, {pressX, 900.f}, 0}; }
    void Press(float x) { EventsManager::CastOnPress(At(x, x)); }
    void Drag(float x, float pressX) { EventsManager::CastOnDrag(At(x, pressX)); }
    void Release(float x, float pressX) { EventsManager::CastOnRelease(At(x, pressX)); }

    PlayerController* player = nullptr;
};

TEST_F(PlayerKartTest, TheScreenHalfGivesTheDirectionWithNoDeadZone) {
    struct Case {
        int screenWidth;
        float x;
        std::int32_t direction;
    };
    const Case cases[] = {
        {1080, 0.f, -1},   {1080, 539.f, -1}, {1080, 540.f, -1}, // exactly half steers left
        {1080, 541.f, 1},  {1080, 1080.f, 1},
        {720, 360.f, -1},  {720, 500.f, 1}, // a smaller phone: its own middle, in its own pixels
        {1440, 700.f, -1}, {1440, 721.f, 1},
    };
    for (const Case& c : cases) {
        Engine::Screen::Set(c.screenWidth, c.screenWidth * 16 / 9);
        EXPECT_EQ(PlayerController::DirectionFromScreenX(c.x), c.direction) << c.screenWidth << " at " << c.x;
        Press(c.x);
        EXPECT_EQ(player->Input().direction, c.direction) << c.screenWidth << " at " << c.x;
        Release(c.x, c.x);
    }
}

TEST_F(PlayerKartTest, PressDragAcrossTheMiddleAndReleaseSteerThenGoStraight) {
    Params().enableDash = true;
    Press(800.f);
    EXPECT_EQ(player->Input().direction, 1);
    EXPECT_TRUE(player->ScreenInput());
    EXPECT_EQ(player->CurrentClick(), glm::vec2(800.f, 900.f));
    Steps(30); // the keyboard path stays off while a finger is down
    EXPECT_EQ(player->Input().direction, 1);
    EXPECT_GT(player->DriftTimer(), 0.5f);

    Drag(200.f, 800.f);
    EXPECT_EQ(player->Input().direction, -1);
    EXPECT_EQ(player->DriftTimer(), 0.f); // the charge is cleared
    EXPECT_EQ(player->CurrentClick(), glm::vec2(200.f, 900.f));

    Release(200.f, 800.f);
    EXPECT_EQ(player->Input().direction, 0);
    EXPECT_FALSE(player->ScreenInput());
}

TEST_F(PlayerKartTest, AFingerHeldWhileTheKartCannotMoveSteersTheMomentItMayAndAReleaseIsAlwaysSeen) {
    SetState(Structs::GameState::CountDown);
    Press(900.f);
    EXPECT_TRUE(player->ScreenInput());
    Steps(5);
    EXPECT_EQ(player->Input().direction, 0); // nothing is written while the kart stands still
    SetState(Structs::GameState::Game);
    Steps(1);
    EXPECT_EQ(player->Input().direction, 1);

    // Lifted when the match is over: the keys steer the next match at once.
    SetState(Structs::GameState::GameOver);
    Release(900.f, 900.f);
    EXPECT_FALSE(player->ScreenInput());
    SetState(Structs::GameState::Game);
    Engine::Input::InjectKeyDown(Engine::Key::Left);
    Steps(1);
    EXPECT_EQ(player->Input().direction, -1);
    Engine::Input::InjectKeyUp(Engine::Key::Left);

    // A finger whose release never came is forgotten at the next set-up.
    Press(900.f);
    Steps(1);
    Engine::Transform* spawn = &Engine::GameObject::Create("Spawn")->transform();
    player->Setup(spawn);
    EXPECT_FALSE(player->ScreenInput());
    EXPECT_EQ(player->Input().direction, 0);
    Engine::Input::InjectKeyDown(Engine::Key::Left);
    Steps(1);
    EXPECT_EQ(player->Input().direction, -1);
}

TEST_F(PlayerKartTest, APowerUpTapDuringTheCountDownWaitsForTheFirstFrameOfPlay) {
    SetState(Structs::GameState::CountDown);
    player->OnTapPowerUp();
    Steps(5);
    EXPECT_TRUE(player->Input().usePowerUp);
    SetState(Structs::GameState::Game);
    Steps(1);
    EXPECT_FALSE(player->Input().usePowerUp);
}

TEST_F(PlayerKartTest, TheKeyboardSteersWhenNoTouchIsHeld) {
    struct Case {
        Engine::Key key;
        std::int32_t direction;
    };
    for (const Case c : {Case{Engine::Key::Right, 1}, Case{Engine::Key::D, 1}, Case{Engine::Key::Left, -1},
                         Case{Engine::Key::A, -1}}) {
        Engine::Input::InjectKeyDown(c.key);
        Steps(1);
        EXPECT_EQ(player->Input().direction, c.direction) << static_cast<int>(c.key);
        Engine::Input::InjectKeyUp(c.key);
        Steps(1);
        EXPECT_EQ(player->Input().direction, 0);
    }
    // A finger wins over the keys.
    Engine::Input::InjectKeyDown(Engine::Key::Left);
    Press(900.f);
    Steps(1);
    EXPECT_EQ(player->Input().direction, 1);
}

TEST_F(PlayerKartTest, TheNameLabelShowsForSevenSecondsAfterEachSetupButNeverInTheTutorial) {
    // A match's level set-up puts the kart on its spawn.
    ArenaBuilder::RegisterArenaTemplates();
    director->player = player;
    director->StartGameAtLevel(1);
    EXPECT_TRUE(player->playerName->ActiveSelf());
    Steps(200); // 4 s
    player->Setup(Spawn(glm::vec3(0.f), 0.f));
    Steps(340); // 6.8 s after the second set-up
    EXPECT_TRUE(player->playerName->ActiveSelf());
    Steps(15);
    EXPECT_FALSE(player->playerName->ActiveSelf());

    director->StartGame(); // the first launch: the tutorial, level 0
    ASSERT_EQ(director->CurrentLevel(), 0);
    player->Setup(Spawn(glm::vec3(0.f), 0.f));
    EXPECT_FALSE(player->playerName->ActiveSelf());
}

} // namespace
} // namespace KartTesting

namespace KartTesting {
namespace {

TEST_F(PlayerKartTest, APadSteersAsFarAsItIsPushedAFingerStillSteersFullyAndAUsesThePowerUp) {
    Engine::GamepadState& pads = Engine::Input::System().Gamepads();
    pads.InjectAdded(1, "Pad", false);
    pads.InjectButton(1, Engine::GamepadButton::Y, true); // the pad drives from here on
    pads.InjectAxis(1, Engine::GamepadAxis::LeftX, 0.6f);
    Steps(1);
    const float pushed = Engine::Input::System().steeringResponse.Apply(0.6f);
    EXPECT_FLOAT_EQ(player->Input().direction, pushed);
    EXPECT_EQ(player->Input().Side(), 1);

    Press(100.f); // a finger on the left half wins, and steers fully
    Steps(1);
    EXPECT_EQ(player->Input().direction, -1.f);
    Release(100.f, 100.f);
    Steps(1);
    EXPECT_FLOAT_EQ(player->Input().direction, pushed);

    pads.InjectAxis(1, Engine::GamepadAxis::LeftX, 0.1f); // inside the dead zone: straight on
    Steps(1);
    EXPECT_EQ(player->Input().direction, 0.f);
    pads.InjectButton(1, Engine::GamepadButton::LeftShoulder, true);
    Steps(1);
    EXPECT_EQ(player->Input().direction, -1.f);
    pads.InjectButton(1, Engine::GamepadButton::LeftShoulder, false);

    player->CurrentPowerUp().powerUpType = Structs::PowerUpType::SpeedBoost;
    pads.InjectButton(1, Engine::GamepadButton::A, true);
    Steps(2);
    EXPECT_TRUE(player->CurrentPowerUp().isActive);
}

} // namespace
} // namespace KartTesting
