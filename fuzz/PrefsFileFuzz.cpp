// Fuzz target: the preferences store opening a prefs.db of arbitrary bytes. It either
// serves the file or moves it aside and starts empty; it never crashes or throws.
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::filesystem::path folder = Fuzz::Folder::Shared().Path() / "store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
    {
        Engine::KeyValueStore store(folder / "prefs.db");
        store.SetInt("written", 1);
    }
    return 0;
}
