// Every test world's interface finds the game's sprites by name, as the game's own worlds do.
#include "ui/GameAtlas.h"

namespace {
const bool installed = (Scrumble::Game::UI::GameAtlas::Install(), true);
}
