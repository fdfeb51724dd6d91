// The whole game played by its built-in player, in-process and headless, the way `scrumble
// --headless --autoplay` runs it: the splash scene loads the menu scene, the autoplayer presses
// play and drives, one frame of 1/60 s at a time, with the null renderer.
//
// BM_AutoplayMatch: one run of one normal match (the profile has the tutorial done), from the
// splash to the end of the match. Reports game seconds per real second, of the whole run and of
// the match alone (set-up to end). Target: at least 300 times real time on one core.
//
// BM_AutoplayMatchFrame: one frame of a normal match in play (state Game before and after the
// frame), autoplayer included; the autoplayer plays on match after match. Reports heap
// allocations per frame and the share of frames that allocate at all. Target: 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BenchPrefs.h"
#include "analytics/AnalyticsModule.h"
#include "flow/GameDirector.h"
#include "flow/SplashDirector.h"
#include "engine/FrameDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "main/Autoplayer.h"
#include "main/MenuScene.h"
#include "main/SplashScene.h"

namespace {

using Scrumble::Autoplayer;
using Scrumble::Game::GameDirector;
using GameState = Scrumble::Game::Structs::GameState;
using Clock = std::chrono::steady_clock;

constexpr const char* kTutorialDone =
    R"({"_level":1,"_coins":100,"_gems":100,"_lifes":100,"tutorialCompleted":true})";

// A fresh store in a scratch folder with a profile past the tutorial, installed for the run.
class AutoplayPrefs : public Bench::BenchPrefs {
public:
    AutoplayPrefs() : BenchPrefs("autoplay-bench") { Store().SetString("PLAYER_DATA", kTutorialDone); }
};

// The application's world as the headless app builds it, and its built-in player.
class AutoplayRun {
public:
    AutoplayRun(std::uint64_t seed, int matches) {
        Engine::Screen::Set(1080, 1920);
        Engine::Random::SeedGlobal(seed);
        Scrumble::RegisterSplashScene();
        Scrumble::RegisterMenuScene();
        world.LoadScene(Scrumble::Game::SplashDirector::kSplashScene);
        Autoplayer::Settings settings;
        settings.matches = matches;
        settings.seed = seed;
        settings.report = nullptr;
        autoplayer = std::make_unique<Autoplayer>(settings);
    }
    ~AutoplayRun() { autoplayer.reset(); } // it looks at the world's objects: gone first

    // One frame of the app's loop: the world, then the player acting on what it shows.
    void Frame() {
        driver.Step();
        autoplayer->Tick();
    }
    static GameState State() {
        return GameDirector::instance ? GameDirector::instance->GameState() : GameState::Menu;
    }

    Engine::World world;
    Engine::FrameDriver driver{world};
    std::unique_ptr<Autoplayer> autoplayer;
};

void BM_AutoplayMatch(benchmark::State& state) {
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    double matchGameSeconds = 0.0;
    double matchRealSeconds = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        AutoplayPrefs prefs;
        const Clock::time_point start = Clock::now();
        AutoplayRun run(seed++, 1);
        Clock::time_point matchStart{};
        double matchStartGame = 0.0;
        bool inMatch = false;
        while (!run.autoplayer->Done()) {
            run.Frame();
            const bool matchNow = AutoplayRun::State() == GameState::CountDown || AutoplayRun::State() == GameState::Game;
            if (matchNow && !inMatch) {
                matchStart = Clock::now();
                matchStartGame = Engine::Time::GameTime();
            } else if (!matchNow && inMatch) {
                matchRealSeconds += std::chrono::duration<double>(Clock::now() - matchStart).count();
                matchGameSeconds += Engine::Time::GameTime() - matchStartGame;
            }
            inMatch = matchNow;
        }
        if (run.autoplayer->ExitCode() != 0) state.SkipWithError(run.autoplayer->FailureReason().c_str());
        gameSeconds += Engine::Time::GameTime();
        realSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds / realSeconds);
    state.counters["x_realtime_match"] = benchmark::Counter(matchGameSeconds / matchRealSeconds);
    state.counters["game_s/run"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AutoplayMatch)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AutoplayMatchFrame(benchmark::State& state) {
    AutoplayPrefs prefs;
    AutoplayRun run(7, 0);
    // Past the analytics start-up (the events held back for the install data go out once, a minute
    // in) and the match then in play, into the next one and past its first seconds: the pools and
    // lists have grown to what a match needs (first projectile, first trampoline, first drops).
    while (Engine::Time::RealTime() < QuillonModules::Analytics::AnalyticsModule::CONVERSION_DATA_TIMEOUT + 1.0)
        run.Frame();
    for (int match = 0; match < 3; ++match) {
        while (AutoplayRun::State() == GameState::Game) run.Frame();
        while (AutoplayRun::State() != GameState::Game) run.Frame();
    }
    for (int i = 0; i < 300; ++i) run.Frame();
    std::uint64_t allocations = 0;
    std::uint64_t matchFrames = 0;
    std::uint64_t allocatingFrames = 0;
    for (auto _ : state) {
        const bool before = AutoplayRun::State() == GameState::Game;
        Bench::AllocationScope scope(before); // traces only frames that can count
        run.Frame();
        const std::uint64_t made = scope.Count();
        if (before && AutoplayRun::State() == GameState::Game) {
            allocations += made;
            ++matchFrames;
            if (made > 0) ++allocatingFrames;
        } else {
            scope.DiscardTrace();
        }
    }
    const double frames = static_cast<double>(std::max<std::uint64_t>(matchFrames, 1));
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocatingFrames) / frames);
    state.counters["match_frames"] = benchmark::Counter(static_cast<double>(matchFrames));
}
BENCHMARK(BM_AutoplayMatchFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

} // namespace
