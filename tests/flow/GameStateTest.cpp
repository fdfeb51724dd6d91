// Singletons of the match state and the tuning holder.
#include <gtest/gtest.h>

#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

// Puts two GameDirector components, then two GameInfoManager components, into one world and checks
// that the static instance stays with the first while the second is gone from its object after a
// frame.
class GameStateTest : public TestSupport::GameTest {};

TEST_F(GameStateTest, DirectorStartsInMenuAndASecondOneDestroysItself) {
    auto* first = Engine::GameObject::Create("Director")->AddComponent<GameDirector>();
    EXPECT_EQ(GameDirector::instance, first);
    EXPECT_EQ(first->GameState(), Structs::GameState::Menu);
    EXPECT_EQ(first->CurrentLevel(), 0);
    EXPECT_EQ(first->CurrentLevelStage(), nullptr);

    Engine::GameObject* other = Engine::GameObject::Create("Director2");
    other->AddComponent<GameDirector>();
    // The duplicate is looked for only after a frame has run, because a destroyed component need
    // not be gone the moment AddComponent returns.
    driver.Step();
    EXPECT_EQ(other->GetComponent<GameDirector>(), nullptr);
    EXPECT_EQ(GameDirector::instance, first);
    first->SetGameState(Structs::GameState::Game);
    EXPECT_EQ(GameDirector::instance->GameState(), Structs::GameState::Game);
}

TEST_F(GameStateTest, TuningHolderLoadsTheShippedAssetsAndStaysSingle) {
    auto* first = Engine::GameObject::Create("Info")->AddComponent<GameInfoManager>();
    EXPECT_EQ(GameInfoManager::instance, first);
    // Slot 0 is the tutorial and normal matches start from level 1, so two entries are the least
    // that leave one level to play.
    EXPECT_GE(first->levelProgression.levels.size(), 2u);
    EXPECT_EQ(first->levelProgression.levels[0].levelName, "Tutorial");
    const auto& params = first->gameplayParams;
    // One skin for each configured computer kart plus one for the player: three configurations
    // call for at least four skins.
    EXPECT_GE(params.playersSkins.size(), params.aiConfigurations.size() + 1);

    Engine::GameObject* other = Engine::GameObject::Create("Info2");
    other->AddComponent<GameInfoManager>();
    driver.Step();
    EXPECT_EQ(GameInfoManager::instance, first);
    EXPECT_EQ(other->GetComponent<GameInfoManager>(), nullptr);
}

} // namespace
