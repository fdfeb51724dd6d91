#include "main/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "analytics/EngineAnalyticsServices.h"
#include "core/GameInfoManager.h"
#include "core/LevelProgression.h"
#include "flow/SplashDirector.h"
#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/DataDir.h"
#include "engine/DataDirHealth.h"
#include "engine/FrameDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/WavAudioBackend.h"
#include "engine/net/Outbox.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/services/AmplitudeClient.h"
#include "engine/services/AppsFlyerClient.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FirebaseClient.h"
#include "engine/services/ServiceConfig.h"
#include "look/GameLook.h"
#include "main/AssetCheck.h"
#include "main/Autoplayer.h"
#include "main/MenuScene.h"
#include "main/SplashScene.h"
#include "ui/GameAtlas.h"

namespace Scrumble {

namespace {
// Written from a signal handler, where little else is allowed, so the handler only raises the flag
// and the frame loops act on it.
std::atomic<bool> g_stopRequested{false};
extern "C" void OnStopSignal(int) { g_stopRequested = true; }
} // namespace

GameApp::GameApp(Options options) : _options(std::move(options)) {}

GameApp::~GameApp() = default;

void GameApp::BuildWorld(Engine::World& world) {
    // The application starts in the splash, which loads the menu scene where the game is played.
    RegisterSplashScene();
    RegisterMenuScene();
    Game::GameInfoManager::difficultyOverride = _options.difficulty;
    world.LoadScene(Game::SplashDirector::kSplashScene);
    if (_options.autoplay) {
        Autoplayer::Settings settings;
        settings.matches = _options.matches;
        settings.level = _options.level;
        settings.matchLimitSeconds = _options.matchLimit;
        settings.seed = _seed;
        _autoplayer = std::make_unique<Autoplayer>(settings);
    }
}

void GameApp::SetUpAudio(Engine::World& world) {
    // A file for --audio-out, the device in a window; a headless run without a file opens nothing.
    Engine::AudioSystem& audio = world.System<Engine::AudioSystem>();
    if (!_options.audioOut.empty()) {
        audio.SetBackend(std::make_unique<Engine::WavAudioBackend>(_options.audioOut));
        Engine::Log::Info("Audio mixed into " + _options.audioOut);
    } else if (!_options.headless) {
        audio.SetBackend(Engine::SdlMixerBackend::Open());
    }
}

bool GameApp::AutoplayDone() const { return _autoplayer && _autoplayer->Done(); }

bool GameApp::Stopping() const { return g_stopRequested.load() || (_world && _world->QuitRequested()); }

int GameApp::RunHeadless(Engine::World& world) {
    Engine::Screen::Set(_options.screenWidth, _options.screenHeight);
    BuildWorld(world);
    // --fps N cuts the headless run into frames of 1/N s: the same play at another frame rate.
    Engine::FrameDriver driver(world, _options.fps > 0 ? 1.f / static_cast<float>(_options.fps)
                                                       : Engine::FrameDriver::kHeadlessFrame);
    // Controllers only when asked: a plain headless run touches no device.
    std::optional<Engine::GamepadInput> gamepads;
    if (_options.gamepads) gamepads.emplace(_options.gamepadMappings);
    for (std::int64_t frame = 0; _options.frames < 0 || frame < _options.frames; ++frame) {
        if (Stopping()) break;
        if (gamepads) gamepads->PumpEvents(Engine::Input::System());
        if (_beforeFrame) _beforeFrame();
        driver.Step();
        if (_afterFrame) _afterFrame();
        if (AutoplayDone()) break;
    }
    return _autoplayer ? _autoplayer->ExitCode() : 0;
}

void GameApp::StartWindow(Engine::World& world) {
    BuildWorld(world);
    _runner = std::make_unique<Engine::WindowedRunner>(world, *_window);
    _runner->SetFrameCap(_options.fps);
    if (!_options.screenshot.empty()) _runner->ScreenshotAfterFrames(static_cast<int>(_options.frames), _options.screenshot);
    if (!_options.screenshotsDir.empty()) _runner->ScreenshotsEvery(_options.every, _options.screenshotsDir);
    if (!_options.frameStats.empty()) _runner->RecordFrameStats(_options.frameStats);
    _runner->SetRenderScale(_options.renderScale);
    _runner->Begin(_options.frames);
}

bool GameApp::WindowFrame() {
    if (_runner->Tick([this] { return AutoplayDone() || Stopping(); })) return true;
    _exitCode = _autoplayer ? _autoplayer->ExitCode() : 0;
    return false;
}

std::optional<int> GameApp::CheckAssets() const {
    try {
        AssetCheck::CheckAll();
        return std::nullopt;
    } catch (const Engine::AssetError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Engine::Log::Error(e.what());
        return 2;
    }
}

std::optional<int> GameApp::CheckLevelOption() const {
    if (_options.level < 0) return std::nullopt;
    // The level selector offers the arenas after the tutorial's slot 0; which exist is the assets' say.
    try {
        const std::size_t levels = Game::LevelProgression::Load().levels.size();
        if (static_cast<std::size_t>(_options.level) < levels) return std::nullopt;
        std::fprintf(stderr, "%s\n",
                     CommandLineError("--level", std::to_string(_options.level),
                                      fmt::format("a level of the level selector, from 1 to {}", levels - 1))
                         .c_str());
        return 1;
    } catch (const Engine::AssetError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Engine::Log::Error(e.what());
        return 2;
    }
}

std::optional<int> GameApp::Start() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    std::filesystem::path dataDir;
    try {
        dataDir = Engine::ResolveDataDir(_options.dataDir);
        Engine::EnsureDataDir(dataDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    Engine::Log::SetLevel(Engine::Log::ParseLevel(_options.logLevel).value_or(Engine::LogLevel::Info));
    // A folder that cannot be written does not stop the game: it plays on with the profile in
    // memory, saved once the folder can be written; one line says so, and the writers that fail
    // on it later (log, ids, outbox) stay quiet about it.
    const std::string writeProblem = Engine::DataDirWriteProblem(dataDir);
    const bool logged = Engine::Log::OpenFile(dataDir / "scrumble.log", writeProblem.empty());
    if (!writeProblem.empty())
        Engine::Log::Write(Engine::DataDirHealth::FaultLevel(),
                           fmt::format("the data folder {} cannot be written ({}); the game plays on with the profile in memory and "
                                       "saves it as soon as the folder can be written{}",
                                       dataDir.string(), writeProblem, logged ? "" : "; the log goes to standard error only"));

    _seed = _options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Random::SeedGlobal(_seed);
    Engine::Log::Info(fmt::format("scrumble {} starting; seed {}; data in {}", SCRUMBLE_VERSION, _seed,
                                  dataDir.string()));
    if (!_options.assetsDir.empty()) Engine::Assets::SetRoot(_options.assetsDir);
    if (const std::optional<int> stop = CheckAssets()) return *stop;
    if (const std::optional<int> stop = CheckLevelOption()) return *stop;

    if (!_options.headless) {
        if (!Engine::Window::DisplayAvailable()) {
            std::fprintf(stderr, "No display to open the window on; run without one: scrumble --headless --autoplay\n");
            return 1;
        }
        // The window comes first: the world's renderer needs its GL context.
        try {
            Engine::WindowSettings settings;
            settings.width = _options.windowWidth;
            settings.height = _options.windowHeight;
            settings.fullscreen = _options.fullscreen;
            settings.gamepads = true;
            settings.gamepadMappings = _options.gamepadMappings;
            _window = std::make_unique<Engine::Window>(settings);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\nTo play without a window: scrumble --headless --autoplay\n", e.what());
            return 1;
        }
    }

    try {
        _store = std::make_unique<Engine::KeyValueStore>(dataDir / "prefs.db", writeProblem.empty()
                                                                                    ? Engine::KeyValueStore::Access::ReadWrite
                                                                                    : Engine::KeyValueStore::Access::ReadOnly);
    } catch (const std::exception& e) {
        // Another process holds the file, or not even a fresh one can be made: nothing to play with.
        Engine::Log::Error(e.what());
        return 1;
    }
    Engine::Prefs::Install(_store.get());

    // The analytics services share one durable outbox; the main thread only appends to it.
    const std::optional<std::filesystem::path> analyticsConfig =
        _options.analyticsConfig.empty() ? std::nullopt : std::optional<std::filesystem::path>(_options.analyticsConfig);
    _services = std::make_unique<Engine::ServiceConfig>(Engine::ServiceConfig::Load(analyticsConfig, dataDir));
    _device = std::make_unique<Engine::DeviceInfo>(Engine::DeviceInfo::Load(dataDir));
    _outbox = std::make_unique<Engine::Outbox>(dataDir / "analytics.db");
    Engine::AmplitudeClient::Instance().Attach(*_outbox, *_services, *_device);
    Engine::AppsFlyerClient::Instance().Attach(*_outbox, *_services, *_device);
    Engine::FirebaseClient::Instance().Attach(*_outbox, *_services, *_device);
    QuillonModules::Analytics::EngineAnalyticsServices::Configure(*_device, *_services);

    Game::UI::GameAtlas::Install();
    Game::Look::GameLook::Install();
    return std::nullopt;
}

int GameApp::Run() {
    if (const std::optional<int> stop = Start()) return *stop;
    _world = std::make_unique<Engine::World>();
    try {
        SetUpAudio(*_world);
        if (_options.headless) {
            _exitCode = RunHeadless(*_world);
        } else {
            StartWindow(*_world);
            // The desktop runs every frame and Finish before this returns; a page returns at once
            // and the browser calls the frames, then Finish, from now on (see Running).
            Engine::FrameLoop::Run([this] { return WindowFrame(); }, [this] { Finish(); });
            return _exitCode;
        }
    } catch (const Engine::AssetError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Engine::Log::Error(e.what());
        _exitCode = 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scrumble stopped on an error: %s\n", e.what());
        Engine::Log::Error(std::string("scrumble stopped on an error: ") + e.what());
        _exitCode = 1;
    }
    Finish();
    return _exitCode;
}

void GameApp::Finish() {
    _runner.reset();
    _world->NotifyQuit();
    _autoplayer.reset(); // it looks at the world's objects: gone before the world
    _world.reset();
    // What the services have not taken within 2 s stays in the outbox for the next start.
    _outbox->Shutdown(std::chrono::milliseconds(2000));
    _store->Save();
    Engine::Prefs::Install(nullptr);
    _window.reset();
    Engine::Log::Info("scrumble stopped");
    Engine::Log::CloseFile();
    _outbox.reset();
    _store.reset();
    _finished = true;
}

} // namespace Scrumble
