#pragma once
// ---------------------------------------------------------------------------
// AudioClip: a sound rendered once into memory, float samples at the mixer's
// rate, mono or interleaved stereo. Clips are made at load (synthesized
// effects, sequenced music loops) and shared by the voices that play them, so
// starting a sound in a frame copies a pointer and allocates nothing.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int channels = 1;           // 1 mono, 2 interleaved stereo
    std::vector<float> samples; // frames × channels, nominally within −1…1

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float Seconds() const { return static_cast<float>(Frames()) / kSampleRate; }
};

} // namespace Engine
