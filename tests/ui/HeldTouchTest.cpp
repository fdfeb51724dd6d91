// The touch path through a match's edges: a finger put down on the HUD during the count-down, or
// just after "Go!", turns the kart the moment the match starts; a finger lifted after the match
// ended leaves nothing behind for the next one.
#include "tests/ui/UiFixture.h"

#include "engine/MathUtil.h"
#include "karts/PlayerController.h"

namespace UiTesting {
namespace {

using State = Structs::GameState;

class HeldTouchTest : public UiFixture {
protected:
    HeldTouchTest() {
        player = PlayerOnArena(4);
        profile->tutorialCompleted = true;
        BuildSettled();
    }
    void CountDown() {
        director->SetGameState(State::CountDown);
        ui.director->CountDown();
    }
    float Yaw() const { return Engine::QuatToEuler(player->transform().Rotation()).y; }
    glm::vec2 Right() const { return {0.8f * static_cast<float>(Engine::Screen::Width()), 600.f}; }

    Bunzo::PlayerController* player = nullptr;
};

// Long enough for at least one fixed step of play, whatever the frame's share of it.
constexpr double kOneStep = 0.04;

TEST_F(HeldTouchTest, AFingerDownFromTheCountDownOrJustAfterGoSteersAsSoonAsTheKartMayMove) {
    for (const double pressAt : {2.0, 3.7}) { // during "2", and half a second after "Go!" shows
        player->Setup(&Engine::GameObject::Create("Spawn")->transform());
        CountDown();
        const double start = Now();
        Run(pressAt);
        Down(Right());
        driver.Step();
        while (director->GameState() != State::Game && Now() - start < 6.0) driver.Step();
        ASSERT_EQ(director->GameState(), State::Game);
        // The kart's input is written in the fixed step: the first step of play takes the held finger.
        Run(kOneStep);
        EXPECT_EQ(player->Input().direction, 1) << "pressed at " << pressAt;
        const float yaw = Yaw();
        Run(0.5);
        EXPECT_GT(std::abs(Yaw() - yaw), 5.f) << "pressed at " << pressAt; // it turns under the held finger
        Up(Right());
        Run(kOneStep);
        EXPECT_EQ(player->Input().direction, 0);
    }
}

TEST_F(HeldTouchTest, AFingerLiftedAfterTheMatchEndedLeavesTheKeysWorkingNextMatch) {
    CountDown();
    Run(4.4);
    ASSERT_EQ(director->GameState(), State::Game);
    Down(Right());
    Run(0.3);
    EXPECT_EQ(player->Input().direction, 1);
    director->SetGameState(State::GameOver);
    ui.director->GameOver();
    Run(0.2);
    Up(Right());
    Run(0.2);
    EXPECT_FALSE(player->ScreenInput());

    player->Setup(&Engine::GameObject::Create("Spawn")->transform());
    CountDown();
    Run(4.4);
    ASSERT_EQ(director->GameState(), State::Game);
    Engine::Input::InjectKeyDown(Engine::Key::A);
    Run(kOneStep);
    EXPECT_EQ(player->Input().direction, -1);
    Engine::Input::InjectKeyUp(Engine::Key::A);
}

} // namespace
} // namespace UiTesting
