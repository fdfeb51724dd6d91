// Fuzz target: the reader of assets/LevelProgression.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "core/LevelProgression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "LevelProgression", [] {
        Scrumble::Game::LevelProgression::Load("LevelProgression");
    });
    return 0;
}
