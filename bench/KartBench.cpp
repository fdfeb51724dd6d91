// Kart and brain costs, and the full lone-kart floor run.
//
// BM_KartStep: one frame of exactly one physics step with n computer karts on a 61-tile arena:
// every kart's ground rays, movement and cosmetics, the physics step with its trigger contacts,
// and every brain's decision. Target: at most 250 us with 8 karts, a per-kart cost that stays
// flat from 2 to 16 karts, and no heap allocation in a steady frame (one without a fall: a fallen
// kart leaves the hub's lists, which copies them). Bumpers are off so that the karts roam instead
// of shoving each other into the water; a kart that still falls is put back on its spawn.
//
// BM_LoneKartFloor: a lone basic-brain kart on every shipped arena for 60 s of play, twenty seeds
// each (the sanitizer test plays a sample); fails when an arena keeps it in fewer than 19.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "ai/BunzoBasicAI.h"
#include "arena/ArenaBuilder.h"
#include "arena/ArenaTemplate.h"
#include "arena/HexLayout.h"
#include "arena/LevelStage.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchPrefs.h"
#include "core/EventsManager.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "karts/KartTemplates.h"

#include "tests/ai/LoneKartRun.h"

using namespace Scrumble::Game;

namespace {

// A match in its own world: n computer karts with the basic brain on a 61-tile hexagon.
class KartScene {
public:
    explicit KartScene(int karts) {
        Bunzo::KartTemplates::Register();
        Engine::Random::SeedGlobal(42);
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        managers->AddComponent<GameManager>();
        auto* info = managers->AddComponent<GameInfoManager>();
        director = managers->AddComponent<GameDirector>();
        director->gameScene = &Engine::GameObject::Create("GameScene")->transform();
        aiManager = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();

        GameplayParams& params = info->gameplayParams;
        params.aiConfigurations.assign(static_cast<std::size_t>(karts), {AI::BunzoBasicAI::kClassName});
        params.aiNames.clear();
        params.playersIcons.clear();
        params.playersSkins.clear();
        for (int i = 0; i <= karts; ++i) {
            params.aiNames.push_back("Kart " + std::to_string(i));
            params.playersIcons.push_back("icon");
            params.playersSkins.push_back("skin_red");
        }

        ArenaTemplate arena;
        arena.name = "Bench";
        for (int q = -4; q <= 4; ++q) {
            for (int r = -4; r <= 4; ++r) {
                if (std::abs(q + r) <= 4) arena.tiles.push_back({HexCoordinates(q, r), ArenaTemplate::TileKind::Floor});
            }
        }
        // Spawns on a circle around the middle, facing along it.
        for (int i = 0; i <= karts; ++i) {
            const float angle = 360.f * static_cast<float>(i) / static_cast<float>(karts + 1);
            const glm::vec3 place = Engine::EulerToQuat({0.f, angle, 0.f}) * glm::vec3(0.f, 0.f, 16.f);
            arena.spawnPoints.push_back({place + glm::vec3(0.f, 2.5f, 0.f), angle + 90.f});
        }
        Engine::GameObject* root = ArenaBuilder::Build(arena, director->gameScene);
        stage = root->GetComponent<LevelStage>();
        director->SetLevel(director->CurrentLevel(), stage);

        aiManager->Setup();
        aiManager->LocateAIs(stage->bunzoSpawns);
        for (auto* kart : aiManager->AiControllers()) kart->bumper->gameObject()->SetActive(false);
        director->SetGameState(Structs::GameState::Game);
        // Settle, and let every reused list and effect pool reach its working size (each effect
        // reserves its pool the first time it plays).
        for (int i = 0; i < 1000; ++i) {
            Frame();
            RespawnFallen();
        }
    }

    void Frame() { world.Frame(0.02f); }
    // Puts fallen karts back where they started; true if any was.
    bool RespawnFallen() {
        bool any = false;
        const auto& karts = aiManager->AiControllers();
        for (std::size_t i = 0; i < karts.size(); ++i) {
            if (karts[i]->gameObject()->ActiveSelf()) continue;
            karts[i]->Respawn(stage->bunzoSpawns[i + 1]);
            any = true;
        }
        return any;
    }

    Engine::World world;
    GameDirector* director = nullptr;
    AIManager* aiManager = nullptr;
    LevelStage* stage = nullptr;
};

void BM_KartStep(benchmark::State& state) {
    Bench::BenchPrefs prefs("kart-bench");
    const int karts = static_cast<int>(state.range(0));
    KartScene scene(karts);
    // A fall switches a kart off (it leaves the hub's lists) and is no steady frame.
    struct FallWatch {
        int falls = 0;
        void OnFall(std::int32_t) { ++falls; }
    } watch;
    EventsManager::OnPlayerFall.Subscribe(&watch, &FallWatch::OnFall);
    std::uint64_t allocations = 0;
    std::uint64_t steadyFrames = 0;
    for (auto _ : state) {
        const int fallsBefore = watch.falls;
        Bench::AllocationScope scope;
        scene.Frame();
        const std::uint64_t made = scope.Count();
        if (watch.falls == fallsBefore) {
            allocations += made;
            ++steadyFrames;
        }
        if (watch.falls != fallsBefore) {
            state.PauseTiming();
            scene.RespawnFallen();
            state.ResumeTiming();
        }
    }
    EventsManager::OnPlayerFall.Unsubscribe(&watch, &FallWatch::OnFall);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max<std::uint64_t>(steadyFrames, 1)));
    state.counters["falls"] = benchmark::Counter(static_cast<double>(watch.falls));
    state.counters["per_kart"] =
        benchmark::Counter(static_cast<double>(karts), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_KartStep)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_LoneKartFloor(benchmark::State& state) {
    Bench::BenchPrefs prefs("kart-bench");
    Bunzo::KartTemplates::Register();
    const std::vector<std::string> arenas = ArenaBuilder::RegisterArenaTemplates();
    for (auto _ : state) {
        int worst = 20;
        for (const std::string& arena : arenas) {
            int stayed = 0;
            for (std::uint64_t seed = 1; seed <= 20; ++seed) {
                stayed += KartTesting::RunLoneBasicKart(arena, seed, 60.f).stayed ? 1 : 0;
            }
            state.counters[arena] = stayed;
            worst = std::min(worst, stayed);
        }
        if (worst < 19) state.SkipWithError("an arena kept the lone kart on its floor in fewer than 19 of 20 seeds");
    }
}
BENCHMARK(BM_LoneKartFloor)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
