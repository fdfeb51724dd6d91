// The match director: tutorial on the first launch, random levels after it, the level set-up on
// shuffled spawns, fall counting to a win or a loss, and the fades at the ends of matches.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "ai/BunzoBasicAI.h"
#include "arena/ArenaBuilder.h"
#include "arena/LevelStage.h"
#include "camera/CameraManager.h"
#include "camera/CinematicStage.h"
#include "scenery/MenuScenery.h"
#include "core/EventsManager.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "core/ProgressManager.h"
#include "engine/GameObject.h"
#include "karts/KartTemplates.h"
#include "karts/PlayerController.h"
#include "powerups/PowerUpManager.h"
#include "powerups/PowerUpTemplates.h"
#include "powerups/Projectile.h"
#include "powerups/Trampoline.h"
#include "tests/support/GameTest.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuInterfaceBuilder.h"

namespace {

using namespace Scrumble::Game;
using State = Structs::GameState;

// The menu scene's managers, wired as the game wires them (the tutorial script aside).
class GameDirectorTest : public TestSupport::GameTest {
protected:
    GameDirectorTest() {
        Bunzo::KartTemplates::Register();
        ArenaBuilder::RegisterArenaTemplates();
        RegisterPowerUpTemplates();
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        info = Engine::GameObject::Create("GameInfoManager")->AddComponent<GameInfoManager>();
        profile = Engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        director = Engine::GameObject::Create("GameDirector")->AddComponent<GameDirector>();
        const MenuSceneryParts scenery = BuildSceneryForMenu(nullptr);
        director->cameraManager = scenery.cameraManager;
        director->cinematicStage = scenery.cinematicStage;
        director->gameScene = &Engine::GameObject::Create("GameScene")->transform();
        Engine::GameObject* kart = world->InstantiateTemplate(Bunzo::KartTemplates::kPlayerPath, director->gameScene);
        director->player = kart->transform().GetChild(0)->gameObject()->GetComponent<Bunzo::PlayerController>();
        director->aiManager = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
        director->powerUpManager = Engine::GameObject::Create("PowerUpManager")->AddComponent<PowerUpManager>();
        UI::BuildMenuInterface(nullptr);
        Run(0.5); // past the hides the menu director asks for as it starts
    }

    void Run(double seconds) { driver.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    void Computers(int count) {
        info->gameplayParams.aiConfigurations.assign(count, {AI::BunzoBasicAI::kClassName});
    }
    // A normal match on a random level, past its count-down.
    void PlayMatch() {
        profile->tutorialCompleted = true;
        director->StartGame();
        Run(4.3);
        ASSERT_EQ(director->GameState(), State::Game);
    }
    int LevelCount() const { return static_cast<int>(info->levelProgression.levels.size()); }
    bool Showing(Engine::GameObject* cinematic) const { return cinematic && cinematic->ActiveSelf(); }

    GameInfoManager* info = nullptr;
    PlayerManager* profile = nullptr;
    GameDirector* director = nullptr;
};

TEST_F(GameDirectorTest, ServesTheScreensRequestsUntilItGoes) {
    EXPECT_EQ(UI::IMatchFlow::instance, director);
    Engine::GameObject::Destroy(director->gameObject());
    driver.Step();
    EXPECT_EQ(UI::IMatchFlow::instance, nullptr);
    EXPECT_EQ(GameDirector::instance, nullptr);
}

TEST_F(GameDirectorTest, TheFirstLaunchStartsTheTutorialWithoutAnArenaFromTheLevelList) {
    ASSERT_FALSE(profile->tutorialCompleted);
    director->StartGame();
    EXPECT_EQ(director->GameState(), State::Tutorial);
    EXPECT_EQ(director->CurrentLevel(), 0);
    EXPECT_EQ(director->CurrentLevelStage(), nullptr);
    EXPECT_TRUE(director->gameScene->gameObject()->GetComponentsInChildren<LevelStage>(true).empty());
    EXPECT_EQ(director->player->bunzoData.BunzoId, 0);
    EXPECT_EQ(director->player->bunzoData.bunzoName, "You");
    EXPECT_EQ(director->player->bunzoData.bunzoMaterial, info->gameplayParams.playersSkins[0]);
    EXPECT_EQ(director->cameraManager->GetCameraState(), CameraManager::CameraState::Game);
}

TEST_F(GameDirectorTest, TheTutorialsEndMarksItCompletedBeforeTheFadeAndThenStartsANormalMatch) {
    director->StartGame();
    director->GameOver(true);
    EXPECT_EQ(director->GameState(), State::GameOver);
    EXPECT_TRUE(profile->tutorialCompleted);
    // Stored at once: closing the game during the fade must not bring the tutorial back.
    EXPECT_FALSE(profile->hasToSave);
    EXPECT_NE(store->GetString("PLAYER_DATA").find(R"("tutorialCompleted":true)"), std::string::npos);
    Run(0.95);
    EXPECT_EQ(director->CurrentLevel(), 0); // the screen is still being covered
    Run(0.1);
    EXPECT_EQ(director->GameState(), State::CountDown);
    EXPECT_GE(director->CurrentLevel(), 1);
    EXPECT_LT(director->CurrentLevel(), LevelCount());
    EXPECT_NE(director->CurrentLevelStage(), nullptr);
}

TEST_F(GameDirectorTest, RandomLevelsAreDrawnFromOneToTheLastAndNeverTheTutorialsSlot) {
    profile->tutorialCompleted = true;
    std::set<int> drawn;
    for (int match = 0; match < 40; ++match) {
        director->StartGame();
        drawn.insert(director->CurrentLevel());
        driver.Step(); // the previous arena goes at the end of the frame
    }
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), LevelCount() - 1);
    EXPECT_EQ(static_cast<int>(drawn.size()), LevelCount() - 1);
    EXPECT_EQ(director->gameScene->gameObject()->GetComponentsInChildren<LevelStage>(true).size(), 1u);
}

TEST_F(GameDirectorTest, TheLevelSetUpPutsEveryKartOnItsOwnSpawnInShuffledOrder) {
    Computers(3);
    std::set<const Engine::Transform*> playerSpawns;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Engine::Random::SeedGlobal(seed);
        director->StartGameAtLevel(2);
        LevelStage* stage = director->CurrentLevelStage();
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->transform().Parent(), director->gameScene);
        EXPECT_EQ(director->GameState(), State::CountDown);
        EXPECT_TRUE(director->player->autoMove);
        // Started from the selector, the player's kart still knows itself as the player.
        EXPECT_EQ(director->player->bunzoData.BunzoId, 0);
        std::set<const Engine::Transform*> used;
        auto spawnOf = [&](const Bunzo::BunzoController& kart) -> const Engine::Transform* {
            for (const Engine::Transform* s : stage->bunzoSpawns) {
                if (glm::distance(s->Position(), kart.transform().Position()) < 0.01f) return s;
            }
            return nullptr;
        };
        const Engine::Transform* mine = spawnOf(*director->player);
        ASSERT_NE(mine, nullptr) << seed;
        playerSpawns.insert(mine);
        used.insert(mine);
        ASSERT_EQ(director->aiManager->AiControllers().size(), 3u);
        for (const auto* kart : director->aiManager->AiControllers()) used.insert(spawnOf(*kart));
        used.erase(nullptr);
        EXPECT_EQ(used.size(), 4u) << seed;
        // The camera starts behind the player, leaning at most part of the way toward an opponent in reach.
        const CameraManager::CameraOffset offset = director->cameraManager->CameraPosition();
        const glm::vec3 behind = director->player->transform().Position() + glm::vec3(0.f, offset.height, -offset.distance);
        const glm::vec3 tracker = director->cameraManager->cameraTracker->Position();
        EXPECT_NEAR(tracker.y, behind.y, 0.01f);
        EXPECT_LE(glm::distance(tracker, behind),
                  CameraManager::kOpponentReach * CameraManager::kOpponentPull + CameraManager::kLookAheadMax);
        driver.Step();
    }
    EXPECT_GT(playerSpawns.size(), 1u);
}

struct FallCase {
    const char* name;
    int computers;
    std::vector<std::int32_t> falls; // the karts that fall, in order
    int gameOverAt;                  // index of the fall that ends the match
    bool win;
};

class GameDirectorFallTest : public GameDirectorTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(GameDirectorFallTest, CountsFallsToAWinOrALoss) {
    const FallCase& c = GetParam();
    Computers(c.computers);
    PlayMatch();
    for (std::size_t i = 0; i < c.falls.size(); ++i) {
        EventsManager::CastPlayerFall(c.falls[i]);
        const bool over = static_cast<int>(i) >= c.gameOverAt;
        EXPECT_EQ(director->GameState(), over ? State::GameOver : State::Game) << "after fall " << i;
    }
    // The result shows once the 0.5 s fade covers the screen.
    const CinematicStage& stage = *director->cinematicStage;
    Run(0.45);
    EXPECT_FALSE(Showing(stage.win) || Showing(stage.lose));
    Run(0.1);
    EXPECT_EQ(Showing(stage.win), c.win);
    EXPECT_EQ(Showing(stage.lose), !c.win);
    EXPECT_EQ(director->GameState(), State::Menu);
    EXPECT_EQ(director->cameraManager->GetCameraState(), CameraManager::CameraState::Menu);
    EXPECT_NE(director->CurrentLevelStage(), nullptr); // the arena stays behind the result
}

INSTANTIATE_TEST_SUITE_P(
    Falls, GameDirectorFallTest,
    ::testing::Values(FallCase{"ThreeComputersAllFall", 3, {2, 1, 3}, 2, true},
                      FallCase{"PlayerFallsFirst", 3, {0}, 0, false},
                      FallCase{"PlayerFallsAfterOne", 3, {3, 0}, 1, false},
                      FallCase{"OneComputerFalls", 1, {1}, 0, true},
                      FallCase{"PlayerFallsAgainstOne", 1, {0}, 0, false}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return info.param.name; });

TEST_F(GameDirectorTest, FallsDuringTheTutorialChangeNothing) {
    Computers(1);
    director->StartGame();
    for (std::int32_t id : {1, 0, 1, -1}) EventsManager::CastPlayerFall(id);
    EXPECT_EQ(director->GameState(), State::Tutorial);
    EXPECT_FALSE(profile->tutorialCompleted);
    // The next match counts from its own start.
    PlayMatch();
    EventsManager::CastPlayerFall(1);
    EXPECT_EQ(director->GameState(), State::GameOver);
}

TEST_F(GameDirectorTest, RetryPlaysTheSameLevelAgainFromItsStart) {
    Computers(3);
    PlayMatch();
    const int level = director->CurrentLevel();
    LevelStage* first = director->CurrentLevelStage();
    EventsManager::CastPlayerFall(0);
    Run(1.2);
    ASSERT_EQ(director->GameState(), State::Menu);
    director->RepeatLevel();
    EXPECT_EQ(director->CurrentLevel(), level);
    EXPECT_EQ(director->GameState(), State::CountDown);
    EXPECT_NE(director->CurrentLevelStage(), first);
    Run(4.3);
    EXPECT_EQ(director->GameState(), State::Game);
    // Every kart is back: one computer kart's fall does not end the match.
    EventsManager::CastPlayerFall(2);
    EXPECT_EQ(director->GameState(), State::Game);
}

// With the player's progress: Play goes to the next level to beat, the end of a match records the
// player's place and the karts its own shoves put in the water, and a win opens the next level.
TEST_F(GameDirectorTest, AMatchsEndRecordsThePlaceAndThePlayersShovesAndPlayGoesOnToTheNextLevel) {
    auto* progress = Engine::GameObject::Create("ProgressManager")->AddComponent<ProgressManager>();
    Computers(3);
    PlayMatch();
    EXPECT_EQ(director->CurrentLevel(), 1); // the first level to beat
    // The player's shove throws a computer kart clean off the arena.
    Bunzo::BunzoAIController* victim = director->aiManager->AiControllers()[0];
    const glm::vec3 away = glm::normalize(victim->transform().Position() * glm::vec3(1.f, 0.f, 1.f) + glm::vec3(0.01f, 0.f, 0.f));
    victim->ShoveBy(away * 80.f, director->player->bunzoData.BunzoId);
    for (int i = 0; i < 300 && victim->gameObject()->ActiveSelf(); ++i) driver.Step();
    ASSERT_FALSE(victim->gameObject()->ActiveSelf());
    EXPECT_EQ(director->GameState(), State::Game);
    EventsManager::CastPlayerFall(director->aiManager->AiControllers()[1]->bunzoData.BunzoId); // fell by itself
    EventsManager::CastPlayerFall(0); // the player goes in with one computer kart still standing
    ASSERT_TRUE(progress->LastResult());
    const MatchOutcome& outcome = progress->LastResult()->outcome;
    EXPECT_EQ(outcome.level, 1);
    EXPECT_FALSE(outcome.won);
    EXPECT_EQ(outcome.place, 2);
    EXPECT_EQ(outcome.shovesOff, 1);
    EXPECT_GT(outcome.floorLeft, 0.9f);
    EXPECT_EQ(progress->Records().Of(1).place, 2);
    EXPECT_NE(store->GetString("LEVEL_RECORDS").find(R"("1":{"stars":0,"place":2})"), std::string::npos);
    Run(1.2);

    // A win on it: the next Play goes to level 2.
    director->StartGame();
    EXPECT_EQ(director->CurrentLevel(), 1);
    Run(4.3);
    for (const auto* kart : director->aiManager->AiControllers()) EventsManager::CastPlayerFall(kart->bunzoData.BunzoId);
    ASSERT_TRUE(progress->LastResult());
    EXPECT_TRUE(progress->LastResult()->outcome.won);
    EXPECT_EQ(progress->LastResult()->openedLevel, 2);
    Run(1.2);
    director->StartGame();
    EXPECT_EQ(director->CurrentLevel(), 2);
}

TEST_F(GameDirectorTest, ThePlayersKartWearsTheGaragesSkinAndNoComputerKartWearsIt) {
    auto* progress = Engine::GameObject::Create("ProgressManager")->AddComponent<ProgressManager>();
    const std::string& chosen = info->gameplayParams.playersSkins[3];
    profile->SetCoins(info->progressionParams.skinPrices[3]);
    ASSERT_EQ(progress->Buy(chosen), ProgressManager::Purchase::Bought);
    Computers(3);
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Engine::Random::SeedGlobal(seed);
        director->StartGameAtLevel(2);
        EXPECT_EQ(director->player->bunzoData.bunzoMaterial, chosen);
        EXPECT_EQ(director->player->bunzoData.bunzoIcon, info->gameplayParams.playersIcons[3]);
        for (const auto* kart : director->aiManager->AiControllers())
            EXPECT_NE(kart->bunzoData.bunzoMaterial, chosen) << seed;
        driver.Step();
    }
}

} // namespace
