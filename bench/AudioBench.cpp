// The mixer's cost per frame of sound.
//
// BM_MixerFrame: 1/60 s of stereo sound (735 frames) mixed from 16 looping effect voices at
// different rates and pans (engine hums, skids, water, all synthesized from the game's own data)
// plus the menu theme. Reports microseconds per 1/60 s of sound (the iteration time), the share
// of one frame's budget that is, and heap allocations per frame. Target: 0 allocations.
//
// BM_SoundBankLoad: rendering every effect and song of the game's assets, as the menu scene's
// loading step does once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSequencer.h"

namespace {

constexpr int kFrameSamples = 735;

void BM_MixerFrame(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    const Engine::EffectSynth::Clips effects = Engine::EffectSynth::LoadAsset("Audio/Effects");
    const Engine::MusicSequencer::Songs songs = Engine::MusicSequencer::LoadAsset("Audio/Music");
    Engine::AudioMixer mixer(24);
    const char* loops[] = {"engineHum", "skid", "water", "engineHum"};
    for (int i = 0; i < 16; ++i) {
        Engine::VoiceParams params;
        params.loop = true;
        params.gain = 0.2f;
        params.pan = -1.f + 2.f * static_cast<float>(i) / 15.f;
        params.rate = 0.7f + 0.05f * static_cast<float>(i);
        mixer.Play(effects.at(loops[i % 4]), params);
    }
    Engine::VoiceParams music;
    music.group = Engine::AudioGroup::Music;
    music.loop = true;
    mixer.Play(songs.at("menuTheme"), music);
    std::vector<std::int16_t> out(kFrameSamples * 2);
    mixer.Mix(out.data(), kFrameSamples);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        mixer.Mix(out.data(), kFrameSamples);
        allocations += scope.Count();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = benchmark::Counter(static_cast<double>(mixer.ActiveVoices()));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerFrame)->Unit(benchmark::kMicrosecond);

void BM_SoundBankLoad(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::EffectSynth::LoadAsset("Audio/Effects"));
        benchmark::DoNotOptimize(Engine::MusicSequencer::LoadAsset("Audio/Music"));
    }
}
BENCHMARK(BM_SoundBankLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
