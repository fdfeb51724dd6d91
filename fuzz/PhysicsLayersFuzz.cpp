// Fuzz target: the reader of assets/Physics.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "engine/physics/LayerMatrix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "Physics", [] {
        Engine::LayerMatrix::LoadAsset("Physics");
    });
    return 0;
}
