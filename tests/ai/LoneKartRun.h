#pragma once
// One headless run of a lone computer kart with the basic brain on an arena, as a match would set
// it up (managers, arena under the game scene, shuffled spawns, AI manager) but with no tile drops
// (the arena's crumbling clock is never started) and no power-ups (whatever stands on the box
// places is switched off): the run measures the brain's floor keeping alone. Shared by the floor test and its benchmark runner,
// so it depends on nothing of GoogleTest. The caller provides the key-value store (Prefs).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "ai/BunzoBasicAI.h"
#include "arena/ArenaLayout.h"
#include "arena/LevelStage.h"
#include "core/EventsManager.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "karts/KartTemplates.h"
#include "utils/TorvoUtils.h"
#include "flow/GameDirector.h"

namespace KartTesting {

struct LoneKartResult {
    bool stayed = false;   // still on the arena when the time was up
    float seconds = 0.f;   // seconds of play until the fall, or the whole run
};

// Runs `seconds` of play at 60 frames per second on the arena template at `arenaPath` (which
// must be registered, as must the kart templates) with the global random source seeded by `seed`.
// `tune`, if given, may change the loaded tuning first (to try values without editing the asset).
// `brain` names the kart's brain.
inline LoneKartResult RunLoneKart(const std::string& arenaPath, std::uint64_t seed, float seconds, const char* brain,
                                  const std::function<void(Scrumble::Game::GameplayParams&)>& tune = {}) {
    using namespace Scrumble::Game;
    struct FallWatch {
        bool fell = false;
        void OnFall(std::int32_t) { fell = true; }
    } watch;

    Engine::World world;
    Engine::Random::SeedGlobal(seed);
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    managers->AddComponent<GameManager>();
    auto* info = managers->AddComponent<GameInfoManager>();
    auto* director = managers->AddComponent<GameDirector>();
    director->gameScene = &Engine::GameObject::Create("GameScene")->transform();
    auto* aiManager = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
    director->aiManager = aiManager;
    info->gameplayParams.aiConfigurations = {{brain}};
    if (tune) tune(info->gameplayParams);

    Engine::GameObject* arena = world.InstantiateTemplate(arenaPath, director->gameScene);
    auto* stage = arena->GetComponent<LevelStage>();
    for (Engine::Transform* place : arena->GetComponent<ArenaLayout>()->powerUpBoxPlaces) {
        for (Engine::Transform* box : place->Children()) box->gameObject()->SetActive(false);
    }
    director->SetLevel(director->CurrentLevel(), stage);
    aiManager->Setup();
    std::vector<Engine::Transform*> spawns = stage->bunzoSpawns;
    TorvoUtils::Shuffle(spawns);
    aiManager->LocateAIs(spawns);
    director->SetGameState(Structs::GameState::Game);

    EventsManager::OnPlayerFall.Subscribe(&watch, &FallWatch::OnFall);
    Engine::FrameDriver driver(world);
    const int frames = static_cast<int>(seconds / Engine::FrameDriver::kHeadlessFrame + 0.5f);
    int frame = 0;
    while (frame < frames && !watch.fell) {
        driver.Step();
        ++frame;
    }
    EventsManager::OnPlayerFall.Unsubscribe(&watch, &FallWatch::OnFall);
    return {!watch.fell, static_cast<float>(frame) * Engine::FrameDriver::kHeadlessFrame};
}

inline LoneKartResult RunLoneBasicKart(const std::string& arenaPath, std::uint64_t seed, float seconds,
                                       const std::function<void(Scrumble::Game::GameplayParams&)>& tune = {}) {
    return RunLoneKart(arenaPath, seed, seconds, Scrumble::Game::AI::BunzoBasicAI::kClassName, tune);
}

} // namespace KartTesting
