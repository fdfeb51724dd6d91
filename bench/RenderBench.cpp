// Rendering costs, all on a 540x960 portrait frame:
//   - BM_RenderFullFrame: a whole GL frame under a real window of the full scene — 61 tiles over water,
//     8 karts with drivers and blob shadows, a few hundred particles of every kind, ribbons, name labels over
//     the karts and a match HUD — with its draw calls, triangles and particles. ms_per_frame is the wall-clock
//     time of a frame; cpu_ms_per_frame the CPU time of the whole process in it (a software rasteriser's
//     worker threads included), which does not depend on what else the machine is doing.
//   - BM_RenderArenaFrame: the same without effects and interface (only meshes).
//   - BM_RenderGatherFullScene: the CPU side of gathering and batching that frame (effects and interface
//     included) with a renderer that throws the batches away.
//   - BM_RenderHeadlessFrame: a headless frame with the null renderer, which must cost what a frame without
//     any renderers costs.
#include <chrono>
#include <cstdlib>
#include <ctime>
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
    void SubmitParticles(std::span<const ParticleInstance> particles) override {
        ++_stats.drawCalls;
        _stats.particles += static_cast<int>(particles.size());
    }
    void SubmitRibbons(const RibbonBatch&) override { ++_stats.drawCalls; }
    void SubmitInterface(const UiDrawList&) override { ++_stats.drawCalls; }
    void EndFrame() override {}
    PixelBuffer ReadPixels() override { return {}; }
    RenderStats Stats() const override { return _stats; }

private:
    RenderStats _stats;
};

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void RunGLFrames(benchmark::State& state, bool full) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display; run under xvfb-run");
        return;
    }
    Window window(WindowSettings{"bench", 540, 960, false, false, false, true});
    World world;
    WindowedRunner runner(world, window);
    SampleArena::Meshes meshes;
    if (full) SampleArena::BuildFull(meshes, 8);
    else SampleArena::Build(meshes, 8);
    // Uploads meshes and textures, bakes the shoreline, and lets the effects fill up.
    for (int i = 0; i < 60; ++i) runner.RunFrame(1.f / 60.f);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) runner.RunFrame(1.f / 60.f);
    const double cpu = ProcessCpuMs() - cpuStart;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto frames = static_cast<double>(state.iterations());
    const RenderStats stats = runner.Renderer().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["particles"] = stats.particles;
    state.counters["msaa"] = runner.Renderer().MsaaSamples();
    state.counters["ms_per_frame"] = ms / frames;
    state.counters["cpu_ms_per_frame"] = cpu / frames;
}

void BM_RenderFullFrame(benchmark::State& state) { RunGLFrames(state, true); }
BENCHMARK(BM_RenderFullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderArenaFrame(benchmark::State& state) { RunGLFrames(state, false); }
BENCHMARK(BM_RenderArenaFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderGatherFullScene(benchmark::State& state) {
    Screen::Set(540, 960);
    World world;
    auto renderer = std::make_shared<DiscardingRenderer>();
    world.System<RenderSystem>().SetRenderer(renderer);
    SampleArena::Meshes meshes;
    SampleArena::BuildFull(meshes, 8);
    FrameDriver driver(world);
    for (int i = 0; i < 60; ++i) driver.Step();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        driver.Step();
        allocations += scope.Count();
    }
    state.counters["submits"] = renderer->Stats().drawCalls;
    state.counters["particles"] = renderer->Stats().particles;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderGatherFullScene)->Unit(benchmark::kMicrosecond);

// A component that does nothing, standing in for the renderers in the comparison below.
class Idle final : public Behaviour<Idle> {};

// range(0): 1 with the arena's renderers under the null renderer, 0 with as many idle components instead.
// The world calls every enabled component each frame, so both pay that; the difference is rendering's cost.
void BM_RenderHeadlessFrame(benchmark::State& state) {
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
BENCHMARK(BM_RenderHeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
