/*
 * Keeps the first director to wake as the shared instance; a duplicate's destruction leaves that
 * pointer alone.
 */
#include "core/GameDirector.h"

namespace Scrumble::Game {

void GameDirector::Awake() {
    if (!instance) {
        instance = this;
    } else {
        Engine::GameObject::Destroy(this);
    }
    _gameState = Structs::GameState::Menu;
}

void GameDirector::OnDestroy() {
    if (instance == this) instance = nullptr;
}

} // namespace Scrumble::Game
