#include <benchmark/benchmark.h>

#include "look/GameLook.h"
#include "ui/GameAtlas.h"

namespace {
// The benchmarks' worlds find the game's sprites, materials and shaders, as the game's own worlds do.
const bool installed = (Scrumble::Game::UI::GameAtlas::Install(), Scrumble::Game::Look::GameLook::Install(), true);
}

BENCHMARK_MAIN();
