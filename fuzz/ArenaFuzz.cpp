// Fuzz target: the reader of assets/Levels/Crater.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "arena/ArenaTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "Levels/Crater", [] {
        Scrumble::Game::ArenaTemplate::Load("Levels/Crater");
    });
    return 0;
}
