// Fuzz target: the reader of assets/UI/Pages.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "ui/PanelSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "UI/Pages", [] {
        Scrumble::Game::UI::PanelSettings::Pages::Load("UI/Pages");
    });
    return 0;
}
