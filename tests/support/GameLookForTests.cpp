// Every test world starts with the game's materials and every test renderer has its shaders, as the game's own do.
#include "look/GameLook.h"

namespace {
const bool installed = (Scrumble::Game::Look::GameLook::Install(), true);
}
