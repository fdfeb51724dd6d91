// Fuzz target: the reader of assets/FlexibleUIData.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "ui/widgets/FlexibleUIData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "FlexibleUIData", [] {
        FlexibleUIData::Load("FlexibleUIData");
    });
    return 0;
}
