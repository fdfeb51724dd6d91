// Fuzz target: the reader of assets/Levels/Tutorial.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "tutorial/TutorialStageTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "Levels/Tutorial", [] {
        Scrumble::Game::TutorialStageTemplate::Load("Levels/Tutorial");
    });
    return 0;
}
