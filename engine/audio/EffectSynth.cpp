/*
 * Mixes an effect's layers into one mono buffer and returns it as a clip. A one-shot lasts until
 * its latest layer ends; a loop has a given length and is rendered a little longer, so that the
 * extra tail can be blended over its start and then cut off. The overall gain comes last, once the
 * layers are summed and a loop's offset is known.
 */
#include "engine/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/AssetReader.h"
#include "engine/audio/AudioAsset.h"
#include "engine/audio/SynthLayer.h"

namespace Engine {

namespace {
constexpr float kLoopCrossfade = 0.06f;

std::uint32_t SeedOf(const std::string& name, std::size_t layer) {
    // The layer index gives noise layers of one effect different sequences; the low bit keeps the
    // seed from zero, a state xorshift cannot leave.
    return (static_cast<std::uint32_t>(std::hash<std::string>{}(name)) ^ static_cast<std::uint32_t>(layer * 0x9E3779B1u)) | 1u;
}

// A whole number of cycles over the loop, so the wave joins itself.
float TunedToLoop(float freq, float seconds) { return std::max(1.f, std::round(freq * seconds)) / seconds; }
} // namespace

std::shared_ptr<const AudioClip> EffectSynth::Render(const std::string& name, const AssetReader& effect) {
    const bool loop = effect.Has("loop") && effect.Bool("loop");
    const float gain = effect.Float("gain", 0.f, 4.f);
    std::vector<SynthLayer> layers;
    for (const AssetReader& layer : effect.Objects("layers")) layers.push_back(SynthLayer::Read(layer, true));
    if (layers.empty()) throw AssetError(effect.File(), effect.Path() + ".layers", "[]", "at least one layer");

    float seconds = 0.f;
    if (loop) {
        // The minimum of 0.1 s keeps the loop longer than its crossfade.
        seconds = effect.Float("length", 0.1f, 30.f);
    } else {
        for (const SynthLayer& l : layers) seconds = std::max(seconds, l.start + l.length);
    }
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * AudioClip::kSampleRate));
    const std::size_t fade = loop ? static_cast<std::size_t>(kLoopCrossfade * AudioClip::kSampleRate) : 0;
    std::vector<float> mono(frames + fade, 0.f);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SynthLayer layer = layers[i];
        float layerSeconds = layer.length;
        if (loop) {
            // A loop holds steady: full length, no slide, no envelope edges.
            layer.start = 0.f;
            layer.freqEnd = 0.f;
            layer.attack = layer.decay = layer.release = 0.f;
            layer.sustain = 1.f;
            layerSeconds = seconds + kLoopCrossfade;
            // A 100.3 Hz tone in a 2 s loop would make 200.6 cycles; it is rounded to 201 and
            // plays at 100.5 Hz. Noise has no waveform that must meet itself.
            if (layer.wave != SynthLayer::Wave::Noise) layer.freq = TunedToLoop(layer.freq, seconds);
            if (layer.vibratoHz > 0.f) layer.vibratoHz = TunedToLoop(layer.vibratoHz, seconds);
        }
        const auto offset = static_cast<std::size_t>(layer.start * AudioClip::kSampleRate);
        // An offset past the buffer would make the unsigned subtraction below wrap.
        if (offset >= mono.size()) continue;
        layer.RenderInto(mono.data() + offset, mono.size() - offset, layer.freq, layerSeconds, SeedOf(name, i));
    }
    // The tail past the loop fades into the start while the start fades in.
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 this is purely mono[frames], the sample that follows the loop's last one, so
        // the jump back is continuous.
        mono[i] = mono[i] * t + mono[frames + i] * (1.f - t);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = 1;
    clip->samples.assign(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(frames));
    // A loop's steady offset (square waves of uneven duty) would only push the mix off centre.
    double mean = 0.0;
    // A one-shot keeps a mean of zero, since a shift would turn the silence around it into a step.
    if (loop) {
        for (const float s : clip->samples) mean += s;
        mean /= static_cast<double>(std::max<std::size_t>(1, frames));
    }
    for (float& s : clip->samples) s = (s - static_cast<float>(mean)) * gain;
    return clip;
}

EffectSynth::Clips EffectSynth::LoadAsset(const std::string& assetPath) {
    return AudioAsset::RenderSection(assetPath, "effects", &EffectSynth::Render);
}

} // namespace Engine
