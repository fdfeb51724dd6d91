// Power-up costs once the pools are warm.
//
// BM_FireAndDrop: one projectile fired and one trampoline dropped onto a tile through the power-up
// manager (take, place, arm, re-parent onto the tile), one frame of one physics step with both in
// play, and both handed back. Target: no heap allocation per iteration once warm.
//
// BM_KartUsesPowerUps: the kart's own path: a kart holding a projectile or a trampoline asks to
// use it, fires or drops it in the frame tick, and the match puts everything away every eight
// uses (the durations are 0, so each use ends in the tick it starts). Target: no heap allocation
// per frame once warm.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "arena/ArenaBuilder.h"
#include "arena/ArenaTemplate.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchPrefs.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "karts/BunzoController.h"
#include "karts/KartTemplates.h"
#include "powerups/PowerUpManager.h"
#include "powerups/PowerUpTemplates.h"
#include "powerups/Projectile.h"
#include "powerups/Trampoline.h"

using namespace Scrumble::Game;

namespace {

// A match in its own world: a 37-tile arena, the power-up manager and one kart in the middle.
class PowerUpScene {
public:
    PowerUpScene() {
        RegisterPowerUpTemplates();
        Bunzo::KartTemplates::Register();
        Engine::Random::SeedGlobal(7);
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        managers->AddComponent<GameManager>();
        info = managers->AddComponent<GameInfoManager>();
        director = managers->AddComponent<GameDirector>();
        manager = Engine::GameObject::Create("PowerUpManager")->AddComponent<PowerUpManager>();
        director->powerUpManager = manager;

        ArenaTemplate arena;
        arena.name = "Bench";
        for (int q = -3; q <= 3; ++q) {
            for (int r = -3; r <= 3; ++r) {
                if (std::abs(q + r) <= 3) arena.tiles.push_back({HexCoordinates(q, r), ArenaTemplate::TileKind::Floor});
            }
        }
        stage = ArenaBuilder::Build(arena)->GetComponent<LevelStage>();

        kart = world.InstantiateTemplate(Bunzo::KartTemplates::kAIPath)->transform().GetChild(0)->gameObject()->GetComponent<Bunzo::BunzoController>();
        kart->bunzoData = Bunzo::BunzoData(1, "Bench", "", "");
        Engine::GameObject* spawn = Engine::GameObject::Create("Spawn");
        spawn->transform().SetPosition({0.f, info->gameplayParams.bunzoRigRadius, 0.f});
        kart->Setup(&spawn->transform());
        kart->autoMove = false;
        director->SetGameState(Structs::GameState::Game);
        driver.RunFrames(2);
    }

    Engine::World world; // first member: made current before anything is created
    Engine::FrameDriver driver{world, 0.02f};
    GameInfoManager* info = nullptr;
    GameDirector* director = nullptr;
    PowerUpManager* manager = nullptr;
    LevelStage* stage = nullptr;
    Bunzo::BunzoController* kart = nullptr;
};

// Runs `once` `warm` times untimed, then once in every timed iteration; the heap allocations an
// iteration made.
template <class Once>
double AllocationsPerIteration(benchmark::State& state, int warm, Once& once) {
    for (int i = 0; i < warm; ++i) once();
    Bench::AllocationScope scope;
    std::uint64_t iterations = 0;
    for (auto _ : state) {
        once();
        ++iterations;
    }
    return static_cast<double>(scope.Count()) / static_cast<double>(iterations);
}

void BM_FireAndDrop(benchmark::State& state) {
    Bench::BenchPrefs prefs("powerup-bench");
    PowerUpScene scene;
    Engine::Transform* tile = &scene.stage->mapNodes[5]->transform();
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    auto once = [&] {
        Projectile* shot = scene.manager->PlayProjectile({0.f, 8.f, 0.f}, none);
        shot->Setup({0.f, 0.f, 1.f});
        Trampoline* trampoline = scene.manager->PlayTrampoline(tile->Position(), none);
        trampoline->Setup();
        trampoline->transform().SetParent(tile, true);
        scene.driver.RunFrames(1);
        scene.manager->Stop(shot);
        trampoline->transform().SetParent(&scene.manager->transform(), true);
        scene.manager->Stop(trampoline);
    };
    // Warm: pools, physics and the hub's lists at their working size.
    state.counters["allocs/iter"] = benchmark::Counter(AllocationsPerIteration(state, 32, once));
}
BENCHMARK(BM_FireAndDrop)->Unit(benchmark::kMicrosecond);

void BM_KartUsesPowerUps(benchmark::State& state) {
    Bench::BenchPrefs prefs("powerup-bench");
    PowerUpScene scene;
    scene.info->gameplayParams.powerUpData.clear(); // duration 0: every use ends in its own tick
    int uses = 0;
    auto once = [&] {
        const bool shot = uses % 2 == 0;
        scene.kart->CurrentPowerUp().powerUpType = shot ? Structs::PowerUpType::Projectile : Structs::PowerUpType::Trampoline;
        scene.kart->SetInput({0, true});
        scene.driver.RunFrames(1);
        if (++uses % 8 == 0) scene.manager->Clear();
    };
    state.counters["allocs/frame"] = benchmark::Counter(AllocationsPerIteration(state, 64, once));
}
BENCHMARK(BM_KartUsesPowerUps)->Unit(benchmark::kMicrosecond);

} // namespace
