#pragma once
// ---------------------------------------------------------------------------
// MatchState: the match under way as every part of it reads it — the match
// state, the level, its arena, the game scene and the scene's player kart and
// managers.
//
// The match director (flow/GameDirector) is the one MatchState and sets
// `current` to itself when it is created; the folders below it read the match
// here and never include the director. The pointers are set by the scene and
// never change at run time; core only names their types, the folders that own
// them use them. Without a director (a test of one subsystem) `current` is null
// and a reader skips what it would do.
// ---------------------------------------------------------------------------
#include <cstdint>

#include "core/Structs.h"
#include "engine/EngineForward.h"
#include "engine/Object.h"

namespace Scrumble::Game {

namespace Bunzo {
class PlayerController;
}
class AIManager;
class CameraManager;
class CinematicStage;
class LevelStage;
class PowerUpManager;

class MatchState {
public:
    static inline MatchState* current = nullptr;

    // Set on the scene object; never changed at run time.
    Engine::Transform* gameScene = nullptr;
    Bunzo::PlayerController* player = nullptr;
    CameraManager* cameraManager = nullptr;
    CinematicStage* cinematicStage = nullptr;
    AIManager* aiManager = nullptr;
    PowerUpManager* powerUpManager = nullptr;

    // The level number of the match: the tutorial has the first slot of the level list,
    // the arenas the slots after it.
    static constexpr std::int32_t kTutorialLevel = 0;
    static constexpr std::int32_t kFirstArenaLevel = kTutorialLevel + 1;

    std::int32_t CurrentLevel() const { return _currentLevel; }
    bool IsTutorialLevel() const { return _currentLevel == kTutorialLevel; }
    Structs::GameState GameState() const { return _gameState; }
    void SetGameState(Structs::GameState state) { _gameState = state; }
    LevelStage* CurrentLevelStage() const { return _currentLevelStage.Get(); }
    // The game camera that labels and hints face; null without a camera manager.
    virtual Engine::Camera* MainCamera() const = 0;

protected:
    MatchState() = default;
    virtual ~MatchState() = default;

    std::int32_t _currentLevel = kTutorialLevel;
    Structs::GameState _gameState = Structs::GameState::Menu;
    Engine::Ref<LevelStage> _currentLevelStage; // empty again if the arena goes with its scene
};

} // namespace Scrumble::Game
