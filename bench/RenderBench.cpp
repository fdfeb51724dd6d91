// Rendering costs: a full 540x960 GL frame of the sample arena (61 tiles, 8 karts) under a real window,
// the CPU side of gathering and batching that frame, and a headless frame with the null renderer, which must
// cost what a frame without any renderers costs.
#include <chrono>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/FrameDriver.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/engine/render/SampleArena.h"

namespace {

using namespace Engine;

// Takes every batch and throws it away: the render system's own cost with a renderer that wants frames.
class DiscardingRenderer final : public Renderer {
public:
    void BeginFrame(const Viewport&, const RenderView&) override { _stats = {}; }
    void Submit(const DrawBatch& b) override {
        ++_stats.drawCalls;
        _stats.instances += static_cast<int>(b.instances.size());
    }
    void EndFrame() override {}
    PixelBuffer ReadPixels() override { return {}; }
    RenderStats Stats() const override { return _stats; }

private:
    RenderStats _stats;
};

void BM_GLFrameOfTheArena(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display; run under xvfb-run");
        return;
    }
    Window window(WindowSettings{"bench", 540, 960, false, false, false, true});
    World world;
    WindowedRunner runner(world, window);
    SampleArena::Meshes meshes;
    SampleArena::Build(meshes, 8);
    runner.RunFrame(1.f / 60.f); // uploads the meshes
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runner.RunFrame(1.f / 60.f);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const RenderStats stats = runner.Renderer().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["msaa"] = runner.Renderer().MsaaSamples();
    state.counters["ms_per_frame"] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GLFrameOfTheArena)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GatherAndBatchTheArena(benchmark::State& state) {
    World world;
    auto renderer = std::make_shared<DiscardingRenderer>();
    world.System<RenderSystem>().SetRenderer(renderer);
    SampleArena::Meshes meshes;
    SampleArena::Build(meshes, 8);
    FrameDriver driver(world);
    driver.Step();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        driver.Step();
        allocations += scope.Count();
    }
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GatherAndBatchTheArena)->Unit(benchmark::kMicrosecond);

// A component that does nothing, standing in for the renderers in the comparison below.
class Idle final : public Behaviour<Idle> {};

// range(0): 1 with the arena's renderers under the null renderer, 0 with as many idle components instead.
// The world calls every enabled component each frame, so both pay that; the difference is rendering's cost.
void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    SampleArena::Meshes meshes;
    if (state.range(0) == 1) {
        SampleArena::Build(meshes, 8);
    } else {
        for (int i = 0; i < 1 + 1 + 1 + 61 + 8 * 8; ++i) GameObject::Create("plain")->AddComponent<Idle>();
    }
    FrameDriver driver(world);
    driver.Step();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        driver.Step();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
