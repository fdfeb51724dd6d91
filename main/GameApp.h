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
#include <optional>

#include "main/Options.h"

namespace Engine {
struct DeviceInfo;
class KeyValueStore;
class Outbox;
struct ServiceConfig;
class Window;
class WindowedRunner;
class World;
} // namespace Engine

namespace Scrumble {

class Autoplayer;

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Runs to the end and returns the process exit code; in a browser page, which cannot wait for
    // its frames, returns once the frames are handed to the browser (Running() is then true).
    int Run();
    // Called around every frame of a headless run (for measuring tools; either may be empty).
    void ObserveFrames(std::function<void()> before, std::function<void()> after) {
        _beforeFrame = std::move(before);
        _afterFrame = std::move(after);
    }
    // True while the browser still calls the frames: the app must outlive main.
    bool Running() const { return _world && !_finished; }

private:
    // Everything before the world (data folder, log, assets, window, store, outbox); an exit code
    // when the run cannot start.
    std::optional<int> Start();
    void BuildWorld(Engine::World& world);
    void SetUpAudio(Engine::World& world);
    int RunHeadless(Engine::World& world);
    void StartWindow(Engine::World& world);
    // One frame of the window; false once the run is over.
    bool WindowFrame();
    // The world's end, then the outbox's, the store's, the window's and the log's.
    void Finish();
    bool Stopping() const;
    // Exit code 2 when an asset is malformed or incomplete (see AssetCheck).
    std::optional<int> CheckAssets() const;
    // Exit code when --level names no level of the assets (1), or they cannot be read (2).
    std::optional<int> CheckLevelOption() const;
    // True once the built-in player's run is over.
    bool AutoplayDone() const;
    Options _options;
    std::uint64_t _seed = 0;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::KeyValueStore> _store;
    std::unique_ptr<Engine::ServiceConfig> _services;
    std::unique_ptr<Engine::DeviceInfo> _device;
    std::unique_ptr<Engine::Outbox> _outbox;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Engine::WindowedRunner> _runner;
    std::unique_ptr<Autoplayer> _autoplayer;
    std::function<void()> _beforeFrame, _afterFrame;
    int _exitCode = 0;
    bool _finished = false;
};

} // namespace Scrumble
