#pragma once
// ---------------------------------------------------------------------------
// GameInfoManager: the holder through which every part of the game reads the
// tuning asset "GameplayParams" and the level list "LevelProgression".
// Both are loaded when the component is created and are read-only after.
// A bad asset stops start-up with an Engine::AssetError naming the field.
// ---------------------------------------------------------------------------
#include "core/GameplayParams.h"
#include "core/LevelProgression.h"
#include "engine/Component.h"

namespace Scrumble::Game {

class GameInfoManager : public Engine::Behaviour<GameInfoManager> {
public:
    static inline GameInfoManager* instance = nullptr;

    GameplayParams gameplayParams;
    LevelProgression levelProgression;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Scrumble::Game
