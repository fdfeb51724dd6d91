// The in-game HUD: the opening count-down's timeline, the tap rule, touches reaching the player's
// kart through the hub, the power-up widgets and the rank strip.
#include "tests/ui/UiFixture.h"

#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "engine/MathUtil.h"
#include "engine/ui/Text.h"
#include "karts/PlayerController.h"
#include "ui/PanelGame.h"
#include "ui/PanelPause.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/RankItem.h"

namespace UiTesting {
namespace {

using State = Structs::GameState;

// Exercises the in-game HUD from the count-down to the end of a match. Touches are queued with
// Down, Move and Up, take effect at the next driver step and come out as hub events, which
// PointerEvents records as letters, and as the kart's input. The count-down is started through the
// menu director and ends by moving the game's state on. Tests with karts build the arena and hand
// the player to the director before showing the HUD, which reads its ranks from there.
class PanelGameTest : public UiFixture {
protected:
    PanelGameTest() {
        BuildSettled();
        profile->tutorialCompleted = true;
    }
    // Signed tilt of the count-down text about z, degrees.
    float Tilt() const {
        // The Euler angle can come back as a positive turn, so anything above 180 is brought below
        // zero: 345 becomes -15.
        float z = Engine::QuatToEuler(ui.game->roundCountDown->transform().LocalRotation()).z;
        return z > 180.f ? z - 360.f : z;
    }
    float TextScale() const { return ui.game->roundCountDown->transform().LocalScale().x; }
};

TEST_F(PanelGameTest, TheCountDownPopsThreeTwoOneGoAtItsTimesAndStartsTheMatchAtFourPointTwoSeconds) {
    struct Pop {
        std::string text;
        double time;
        float tilt;
    };
    std::vector<Pop> pops;
    // Minus one means that the match has not started; only the first frame in the Game state
    // replaces it.
    double gameAt = -1.0;
    // The state is set by hand, because the test must see the count-down itself move it on to
    // Game.
    director->SetGameState(State::CountDown);
    const double t0 = Now();
    ui.director->CountDown();
    EXPECT_FLOAT_EQ(TextScale(), 0.f);
    float previous = 0.f;
    // 300 frames are five seconds, enough for the start at 4.2 s and the last swing of the text.
    for (int frame = 1; frame <= 300; ++frame) {
        driver.Step();
        const float scale = TextScale();
        // A pop is a scale that leaves exactly zero. The text must shrink back to exactly zero
        // between pops, or the next one would not be counted.
        if (previous == 0.f && scale > 0.f) pops.push_back({ui.game->roundCountDown->text, Now() - t0, Tilt()});
        previous = scale;
        if (gameAt < 0.0 && director->GameState() == State::Game) gameAt = Now() - t0;
    }
    const Pop expected[] = {{"3", 1.0, 5.f}, {"2", 1.8, -5.f}, {"1", 2.6, -15.f}, {"Go!", 3.4, 15.f}};
    ASSERT_EQ(pops.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pops[i].text, expected[i].text);
        // The first frame that shows the pop is the one at or right after its start.
        EXPECT_GE(pops[i].time, expected[i].time - 1e-6) << expected[i].text;
        // Frames come every 1/60 s, so a pop due at 1.8 s may first be seen as late as about 1.817
        // s.
        EXPECT_LE(pops[i].time, expected[i].time + 1.0 / 60.0 + 1e-6) << expected[i].text;
        EXPECT_NEAR(pops[i].tilt, expected[i].tilt, 0.5f) << expected[i].text;
    }
    EXPECT_NEAR(gameAt, 4.2, 0.5 / 60.0);
    EXPECT_NEAR(Tilt(), -15.f, 0.5f); // "Go!" has swung over to -15 by 4.4 s
    EXPECT_FLOAT_EQ(TextScale(), 0.f);
}

TEST_F(PanelGameTest, HidingTheContainersOrTheHudStopsTheCountDownForGood) {
    // The whole panel is switched off in the second round, since nothing here switches it on again
    // for another.
    for (bool hideWholePanel : {false, true}) {
        director->SetGameState(State::CountDown);
        ui.director->CountDown();
        // Two seconds is between the pops at 1.8 and 2.6 s, so the count-down is stopped in the
        // middle.
        Run(2.0);
        if (hideWholePanel) ui.game->gameObject()->SetActive(false);
        else ui.director->GameOver();
        EXPECT_FALSE(ui.game->CountingDown());
        Run(4.0);
        // Six seconds after the start, well past 4.2 s, the state has not moved, so the stopped
        // count-down left nothing behind that could start the match.
        EXPECT_EQ(director->GameState(), State::CountDown) << hideWholePanel;
    }
}

TEST_F(PanelGameTest, ATapIsAShortStillTouchAndAlwaysComesJustBeforeItsRelease) {
    Params().tapMaxTime = 0.25f;
    Params().tapMaxDistance = 10.f;
    struct Case {
        float seconds; // between press and release (exact binary fractions)
        glm::vec2 move;
        const char* events;
    };
    // The letters are P for press, T for tap, R for release and D for drag. Both limits are
    // exclusive: a move of (6, 8) is exactly 10 pixels long and is refused, while 9.9 pixels still
    // makes a tap.
    const Case cases[] = {
        {0.0625f, {3.f, 0.f}, "PTR"},
        {0.0625f, {6.f, 8.f}, "PR"},   // exactly 10 pixels: not a tap
        {0.25f, {0.f, 0.f}, "PR"},     // exactly tapMaxTime: not a tap
        {0.125f, {9.9f, 0.f}, "PTR"},
    };
    ui.game->Show();
    driver.Step(0.125f); // binary fractions only, so the times compare exactly
    for (const Case& c : cases) {
        // A new recorder for each case starts with no letters, so the cases do not mix.
        PointerEvents events;
        const glm::vec2 at{300.f, 900.f};
        Down(at);
        driver.Step(0.125f);
        Up(at + c.move);
        // Input is routed at the start of a frame, after its time is counted: this frame's
        // length is the time between the press and the release.
        driver.Step(c.seconds);
        EXPECT_EQ(events.kinds, c.events) << c.seconds << " s, " << glm::length(c.move) << " px";
    }
}

TEST_F(PanelGameTest, DragsDoNotMoveThePressPointOfTheTapRule) {
    Params().tapMaxTime = 0.5f;
    Params().tapMaxDistance = 10.f;
    ui.game->Show();
    driver.Step();
    PointerEvents events;
    Down({100.f, 100.f});
    driver.Step();
    // The finger travels far beyond the limit but is released 3 pixels from the press. Measured
    // from the press point that is a tap; measured from this drag it would be hundreds of pixels
    // and no tap.
    Move({600.f, 700.f});
    driver.Step();
    Up({103.f, 100.f});
    driver.Step();
    EXPECT_EQ(events.kinds, "PDTR");
    EXPECT_EQ(events.data[1].position, glm::vec2(600.f, 700.f));
    EXPECT_EQ(events.data[1].pressPosition, glm::vec2(100.f, 100.f));
}

TEST_F(PanelGameTest, APressOnTheLeftHalfSteersThePlayersKartLeftAndAPressOnThePowerUpButtonDoesNot) {
    BuildArena(Hexagon(2));
    auto* player = PlayerKart();
    director->player = player;
    player->autoMove = false;
    director->SetGameState(State::Game);
    ui.game->Show();
    Run(0.5);

    PointerEvents events;
    Down({200.f, 900.f});
    driver.Step();
    EXPECT_EQ(player->Input().direction, -1);
    EXPECT_TRUE(player->ScreenInput());
    Up({200.f, 900.f});
    driver.Step();
    EXPECT_EQ(player->Input().direction, 0);
    EXPECT_EQ(events.kinds, "PTR");

    // The power-up button sits on the left half's edge of the middle; it takes its touches itself.
    events.kinds.clear();
    const glm::vec2 button = ui.game->powerUpButton->GetComponent<Engine::RectTransform>()->GetWorldRect().Center();
    ASSERT_LT(button.x, 541.f);
    Down(button);
    driver.Step();
    EXPECT_EQ(events.kinds, "");
    EXPECT_FALSE(player->ScreenInput());
    Up(button);
    driver.Step();
    EXPECT_EQ(events.kinds, "");
    EXPECT_EQ(player->Input().direction, 0);
}

TEST_F(PanelGameTest, ThePowerUpButtonShowsTheHeldIconWithAFullTimerThatTheKartEmpties) {
    ui.game->Show();
    ui.game->SetPowerUpButton(Structs::PowerUpType::Giant);
    // The icons are indexed by power-up type: Giant is at 2 and None at 0.
    EXPECT_EQ(ui.game->powerUpButton->image->sprite, ui.game->powerUpIcons[2]);
    EXPECT_EQ(ui.game->powerUpFilled->sprite, ui.game->powerUpIcons[2]);
    ui.game->UpdatePowerUp(0.4f);
    EXPECT_FLOAT_EQ(ui.game->powerUpFilled->fillAmount, 0.4f);
    ui.game->SetPowerUpButton(Structs::PowerUpType::None);
    // Without this check two null sprites would compare equal and the next line would pass with no
    // icon at all.
    ASSERT_NE(ui.game->powerUpIcons[0], nullptr);
    EXPECT_EQ(ui.game->powerUpButton->image->sprite, ui.game->powerUpIcons[0]);
    // The timer stood at 0.4, so setting the button fills it again even when no power-up is held.
    EXPECT_FLOAT_EQ(ui.game->powerUpFilled->fillAmount, 1.f);
}

TEST_F(PanelGameTest, TheTutorialHidesTheRankStripAndTheTopAndLaterMatchesShowTheirLevel) {
    profile->tutorialCompleted = false;
    director->SetLevel(0);
    ui.game->Show();
    EXPECT_FALSE(Active(ui.game->rankingContainer));
    EXPECT_FALSE(Active(ui.game->topContainer));
    EXPECT_TRUE(Active(ui.game->centerContainer));
    EXPECT_EQ(ui.game->levelText->text, "Tutorial");

    profile->tutorialCompleted = true;
    director->SetLevel(3);
    ui.game->Show();
    EXPECT_TRUE(Active(ui.game->topContainer));
    EXPECT_EQ(ui.game->levelText->text, "Level 3");

    // A level chosen on the selector before the tutorial was ever finished is still that level.
    profile->tutorialCompleted = false;
    director->SetLevel(5);
    ui.game->Show();
    EXPECT_TRUE(Active(ui.game->topContainer));
    EXPECT_EQ(ui.game->levelText->text, "Level 5");
}

TEST_F(PanelGameTest, TheRankStripShowsOneBadgePerKartCrossesTheFallenAndStartsCleanNextMatch) {
    director->gameScene = &Engine::GameObject::Create("GameScene")->transform();
    auto* ai = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
    director->aiManager = ai;
    ASSERT_EQ(Params().aiConfigurations.size(), 3u);
    ai->Setup();
    BuildArena(Hexagon(2));
    auto* player = PlayerKart();
    player->bunzoData.bunzoIcon = "kart_red";
    director->player = player;
    director->SetLevel(2);
    ui.game->rankItems.resize(6); // six badges for four karts
    ui.game->Show();

    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Active(ui.game->rankItems[i]), i <= 3) << i;
    EXPECT_EQ(ui.game->rankItems[0]->bunzoIcon->sprite, Engine::UiSystem::Current().FindSprite("Kart_Red"));
    for (std::size_t i = 1; i <= 3; ++i) {
        ASSERT_NE(ui.game->rankItems[i]->bunzoIcon->sprite, nullptr) << i;
        EXPECT_NE(ui.game->rankItems[i]->bunzoIcon->sprite, ui.game->rankItems[0]->bunzoIcon->sprite) << i;
    }
    ui.game->PlayerFall(2);
    ui.game->PlayerFall(9); // no such kart: nothing happens
    ui.game->PlayerFall(-1);
    EXPECT_TRUE(ui.game->rankItems[2]->IsCrossed());
    EXPECT_FALSE(ui.game->rankItems[1]->IsCrossed());
    ui.director->GameOver();
    EXPECT_TRUE(Active(ui.game->rankingContainer)); // the strip stays through the end of the match
    ui.game->Show();
    EXPECT_FALSE(ui.game->rankItems[2]->IsCrossed());
}

} // namespace
} // namespace UiTesting
