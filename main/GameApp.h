#pragma once
// ---------------------------------------------------------------------------
// GameApp: one run of the game — the data folder, the log file, the store,
// the engine world that starts in the splash scene, and the frame loop until
// the frame limit, a quit request, a signal or, with --autoplay, the end of
// the built-in player's run (whose exit code the run returns).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>
#include <memory>

#include "main/Options.h"

namespace Engine {
class Window;
class World;
} // namespace Engine

namespace Scrumble {

class Autoplayer;

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Runs to the end; returns the process exit code.
    int Run();
    // Called around every frame of a headless run (for measuring tools; either may be empty).
    void ObserveFrames(std::function<void()> before, std::function<void()> after) {
        _beforeFrame = std::move(before);
        _afterFrame = std::move(after);
    }

private:
    void BuildWorld(Engine::World& world);
    void SetUpAudio(Engine::World& world);
    int RunFrames(Engine::World& world);
    // Exit code 2 when an asset is malformed or incomplete (see AssetCheck).
    std::optional<int> CheckAssets() const;
    // Exit code when --level names no level of the assets (1), or they cannot be read (2).
    std::optional<int> CheckLevelOption() const;
    // True once the built-in player's run is over.
    bool AutoplayDone() const;
    Options _options;
    std::uint64_t _seed = 0;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Autoplayer> _autoplayer;
    std::function<void()> _beforeFrame, _afterFrame;
};

} // namespace Scrumble
