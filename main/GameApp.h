#pragma once
// ---------------------------------------------------------------------------
// GameApp: one run of the game — the data folder, the log file, the store,
// the engine world with the game's objects, and the frame loop until the
// frame limit, a quit request or a signal.
// ---------------------------------------------------------------------------
#include <memory>

#include "main/Options.h"

namespace Engine {
class Window;
class World;
} // namespace Engine

namespace Scrumble {

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Runs to the end; returns the process exit code.
    int Run();

private:
    void BuildScene();
    int RunFrames(Engine::World& world);
    Options _options;
    std::unique_ptr<Engine::Window> _window;
};

} // namespace Scrumble
