#include <benchmark/benchmark.h>

#include "ui/GameAtlas.h"

namespace {
// The benchmarks' interfaces find the game's sprites, as the game's own worlds do.
const bool installed = (Scrumble::Game::UI::GameAtlas::Install(), true);
}

BENCHMARK_MAIN();
