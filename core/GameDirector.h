#pragma once
// ---------------------------------------------------------------------------
// GameDirector: the owner of one match — the match state, the level being
// played and its arena, and the references to the scene's managers.
//
// Every other part of the game reaches the current match through `instance`.
// The match state decides what may act:
//   state       karts move   tiles crumble   projectiles/trampolines   boxes give
//   Menu        no           no              no                        -
//   CountDown   no           no              no                        -
//   Game        yes          yes             yes                       currentPowerUpInBox
//   GameOver    no           no              no                        -
//   Tutorial    yes          no              no                        Giant
// Loading is declared and never entered. A match lives from one level set-up
// to the next: the arena stays behind the result screens and is destroyed
// when the next level is set up.
// ---------------------------------------------------------------------------
#include <cstdint>

#include "core/Structs.h"
#include "engine/Component.h"

namespace Scrumble::Game {

namespace Bunzo {
class PlayerController;
}
class AIManager;
class CameraManager;
class CinematicStage;
class LevelStage;
class PowerUpManager;
class TutorialManager;

class GameDirector : public Engine::Behaviour<GameDirector> {
public:
    static inline GameDirector* instance = nullptr;

    // Set on the scene object; never changed at run time.
    Engine::Transform* gameScene = nullptr;
    Bunzo::PlayerController* player = nullptr;
    CameraManager* cameraManager = nullptr;
    TutorialManager* tutorialManager = nullptr;
    AIManager* aiManager = nullptr;
    PowerUpManager* powerUpManager = nullptr;
    CinematicStage* cinematicStage = nullptr;

    std::int32_t CurrentLevel() const { return _currentLevel; }
    Structs::GameState GameState() const { return _gameState; }
    void SetGameState(Structs::GameState state) { _gameState = state; }
    LevelStage* CurrentLevelStage() const { return _currentLevelStage; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t _currentLevel = 0;
    std::int32_t _remainingPlayers = 0;
    Structs::GameState _gameState = Structs::GameState::Menu;
    LevelStage* _currentLevelStage = nullptr;
};

} // namespace Scrumble::Game
