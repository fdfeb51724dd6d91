/*
 * Registers the material builder as a function to be called later, and installs the shaders at
 * once.
 */
#include "look/GameLook.h"

#include "engine/render/MaterialLibrary.h"
#include "look/GameMaterials.h"
#include "look/GameShaders.h"

namespace Scrumble::Game::Look {

void GameLook::Install() {
    Engine::MaterialLibrary::SetStartingSet(&GameMaterials::AddTo);
    GameShaders::Install();
}

} // namespace Scrumble::Game::Look
