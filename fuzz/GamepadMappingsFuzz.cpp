// Fuzz target: the reader of a game controller mapping file (--gamepad-mappings), fed arbitrary bytes
// as that file. Every line SDL refuses is one log line; nothing else may escape.
#include <SDL.h>

#include "engine/platform/GamepadInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    static const bool started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    (void)started;
    const std::filesystem::path file = Fuzz::Folder::Shared().Path() / "mappings.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    Engine::GamepadInput::AddMappingsFromFile(file);
    return 0;
}
