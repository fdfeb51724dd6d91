/*
 * Loads the tuning data on waking and publishes the first holder as the shared instance.
 */
#include "core/GameInfoManager.h"

namespace Scrumble::Game {

void GameInfoManager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        Engine::GameObject::Destroy(this);
    }
    gameplayParams = GameplayParams::Load("GameplayParams");
    levelProgression = LevelProgression::Load("LevelProgression");
    // Must follow the gameplay load, which fills the skin list counted here.
    progressionParams = ProgressionParams::Load(gameplayParams.playersSkins.size());
}

void GameInfoManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

} // namespace Scrumble::Game
