// Fuzz target: the reader of assets/GameplayParams.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "core/GameplayParams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "GameplayParams", [] {
        Scrumble::Game::GameplayParams::Load("GameplayParams");
    });
    return 0;
}
