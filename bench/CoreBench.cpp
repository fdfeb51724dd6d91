// Frame-loop costs of the engine core and the event hub.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchFolder.h"
#include "bench/AllocationCounter.h"
#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/GameManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

using namespace Scrumble::Game;

namespace {

struct Handler {
    // Sums the values received; it equals the number of calls only because the benchmark raises 1.
    int calls = 0;
    void OnValue(std::int32_t v) { calls += v; }
};

void BM_HubRaiseTenHandlers(benchmark::State& state) {
    Handler handlers[10];
    for (Handler& h : handlers) EventsManager::OnPlayerMoving.Subscribe(&h, &Handler::OnValue);
    EventsManager::CastPlayerMoving(1); // warm
    // Subscribing and the first raise lie outside the scope, so any growth they cause is not
    // counted.
    Bench::AllocationScope allocations;
    for (auto _ : state) {
        EventsManager::CastPlayerMoving(1);
        // Makes the compiler treat the handlers' memory as observed, so their additions cannot be
        // dropped or merged across iterations.
        benchmark::ClobberMemory();
    }
    state.counters["allocs/raise"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
    // The handlers live on this stack frame while the event outlives it, so leaving them
    // subscribed would have the next raise call dead objects.
    for (Handler& h : handlers) EventsManager::OnPlayerMoving.Unsubscribe(&h, &Handler::OnValue);
}
BENCHMARK(BM_HubRaiseTenHandlers);

// A gameplay-style component: ticks in the game's tick list while enabled, animates a value.
class Ticker : public Engine::Behaviour<Ticker> {
public:
    float value = 0.f;
    int ticks = 0;
    void OnEnable() override { GameTick::Register(TickPhase::Karts, this, &Ticker::DoUpdate); }
    // Names the same phase, object and method as Register, so a disabled or destroyed ticker is
    // not left in the list.
    void OnDisable() override { GameTick::Unregister(TickPhase::Karts, this, &Ticker::DoUpdate); }
    void DoUpdate() { ++ticks; }
};

class Waiter : public Engine::Behaviour<Waiter> {
public:
    void Start() override { StartRoutine(Wait()); }
    Engine::Routine Wait() {
        // A million seconds would take 60 million frames of 1/60 s, so the routine stays suspended
        // for the whole benchmark.
        co_await Engine::WaitSeconds(1e6f);
    }
};

// A frame with 100 systems in the tick list, 200 running tweens and 50 waiting routines.
void BM_SteadyFrame(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    // Declared before the store, so the store is destroyed before its folder is removed.
    const Bench::BenchFolder folder("core-bench");
    Engine::KeyValueStore store(folder / "prefs.db");
    Engine::Prefs::Install(&store);
    {
        // The inner block destroys the world while the settings are still installed.
        Engine::World world;
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        std::vector<Ticker*> tickers;
        for (int i = 0; i < 100; ++i) tickers.push_back(Engine::GameObject::Create("t")->AddComponent<Ticker>());
        for (int i = 0; i < 200; ++i) {
            // Two tweens share each ticker: i = 3 and i = 103 both write tickers[3], with
            // durations of 0.53 s and 1.53 s.
            Ticker* t = tickers[static_cast<std::size_t>(i % 100)];
            Engine::Tweens::To<float>(
                t, [t] { return t->value; }, [t](float v) { t->value = v; }, 1.f, 0.5f + 0.01f * static_cast<float>(i))
                .SetLoops(-1, Engine::LoopType::Yoyo);
        }
        for (int i = 0; i < 50; ++i) Engine::GameObject::Create("w")->AddComponent<Waiter>();
        // 120 frames are 2 s of game time, which keeps the work of the first frames out of the
        // count.
        for (int i = 0; i < 120; ++i) world.Frame(1.f / 60.f); // warm up
        Bench::AllocationScope allocations;
        for (auto _ : state) world.Frame(1.f / 60.f);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
    }
    // Comes before the store goes out of scope, so the settings never point at a destroyed one.
    Engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
