// Physics costs on a match-sized scene: a 61-tile hex arena (rings 0 to 4) with n kart spheres
// driving circles on it (8 unless the benchmark's argument says otherwise). One iteration is one
// fixed step plus two ground rays per kart. Queries between steps sync only what moved, so the cost
// of one query must not grow with the number of karts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/CollisionLayers.h"
#include "bench/AllocationCounter.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

constexpr float kTileSize = 4.f;
constexpr int kRings = 4;

struct Arena {
    std::vector<Rigidbody*> karts;
    std::vector<Transform*> kartObjects; // trigger spheres moved by transform, as the karts do
};

Arena BuildArena(bool kartTriggers, int karts = 8) {
    Arena arena;
    for (int q = -kRings; q <= kRings; ++q) {
        for (int r = -kRings; r <= kRings; ++r) {
            if (std::abs(q + r) > kRings) continue;
            GameObject* tile = GameObject::Create("tile");
            tile->SetLayer(Scrumble::Game::CollisionLayers::kFloor);
            tile->transform().SetPosition({kTileSize * std::sqrt(3.f) * (static_cast<float>(q) + static_cast<float>(r) / 2.f),
                                           -1.f, kTileSize * 1.5f * static_cast<float>(r)});
            auto* hex = tile->AddComponent<HexPrismCollider>();
            hex->SetCircumradius(kTileSize);
            hex->SetHeight(2.f);
        }
    }
    for (int i = 0; i < karts; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(karts);
        GameObject* sphere = GameObject::Create("kartSphere");
        sphere->SetLayer(Scrumble::Game::CollisionLayers::kKart);
        sphere->transform().SetPosition({12.f * std::cos(angle), 1.2f, 12.f * std::sin(angle)});
        sphere->AddComponent<SphereCollider>()->SetRadius(1.2f);
        auto* body = sphere->AddComponent<Rigidbody>();
        body->SetDrag(0.5f);
        arena.karts.push_back(body);
        if (kartTriggers) {
            GameObject* kart = GameObject::Create("kart");
            kart->SetLayer(Scrumble::Game::CollisionLayers::kKart);
            auto* trigger = kart->AddComponent<SphereCollider>();
            trigger->SetRadius(1.3f);
            trigger->SetIsTrigger(true);
            arena.kartObjects.push_back(&kart->transform());
        }
    }
    return arena;
}

// What the karts do in their physics tick: drive along a circle, follow the sphere, cast ground rays.
void DriveOneStep(World& world, const Arena& arena, benchmark::State& state) {
    for (std::size_t i = 0; i < arena.karts.size(); ++i) {
        Rigidbody* kart = arena.karts[i];
        const glm::vec3 p = kart->Position();
        const glm::vec3 tangent = glm::normalize(glm::vec3(-p.z, 0.f, p.x) + glm::vec3(1e-3f));
        kart->AddForce(tangent * 12.f - glm::vec3(p.x, 0.f, p.z) * 0.3f, ForceMode::Acceleration);
        if (!arena.kartObjects.empty()) arena.kartObjects[i]->SetPosition(p);
    }
    world.Frame(Clock::kFixedStep);
    RaycastHit hit;
    int grounded = 0;
    for (Rigidbody* kart : arena.karts) {
        const glm::vec3 from = kart->Position();
        grounded += Physics::Raycast(from, {0, -1, 0}, hit, 1.5f, Scrumble::Game::CollisionLayers::kGroundMask);
        grounded += Physics::Raycast(from, {0, -1, 0}, hit, 2.5f, Scrumble::Game::CollisionLayers::kGroundMask);
    }
    benchmark::DoNotOptimize(grounded);
    (void)state;
}

void RunArena(benchmark::State& state, bool kartTriggers) {
    World world;
    const Arena arena = BuildArena(kartTriggers, static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) DriveOneStep(world, arena, state); // settle on the tiles
    Bench::AllocationScope allocations;
    for (auto _ : state) DriveOneStep(world, arena, state);
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}

void BM_PhysicsArenaStepWith16Rays(benchmark::State& state) { RunArena(state, false); }
BENCHMARK(BM_PhysicsArenaStepWith16Rays)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same with each kart's trigger sphere following it by transform, as in a match.
void BM_PhysicsArenaStepWithKartTriggers(benchmark::State& state) { RunArena(state, true); }
BENCHMARK(BM_PhysicsArenaStepWithKartTriggers)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

// The worst decision of a computer kart: 71 floor probes (sphere casts of radius 1.5, 50 long),
// with n karts (spheres and triggers) in the world.
void BM_PhysicsSeventyOneFloorProbes(benchmark::State& state) {
    World world;
    const Arena arena = BuildArena(true, static_cast<int>(state.range(0)));
    for (int i = 0; i < 20; ++i) DriveOneStep(world, arena, state);
    for (auto _ : state) {
        int floors = 0;
        RaycastHit hit;
        for (int probe = 0; probe < 71; ++probe) {
            const float angle = static_cast<float>(probe) * 0.0873f;
            const glm::vec3 at{15.f * std::sin(angle), 15.f, 15.f * std::cos(angle)};
            floors += Physics::SphereCast(at, 1.5f, {0, -1, 0}, hit, 50.f, Scrumble::Game::CollisionLayers::Mask(Scrumble::Game::CollisionLayers::kFloor));
        }
        benchmark::DoNotOptimize(floors);
    }
}
BENCHMARK(BM_PhysicsSeventyOneFloorProbes)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
