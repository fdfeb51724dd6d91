// Fuzz target: the reader of assets/Notifications.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "services/Notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "Notifications", [] {
        Notifications::Load("Notifications");
    });
    return 0;
}
