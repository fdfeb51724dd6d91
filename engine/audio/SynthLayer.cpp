/*
 * Generates one layer sample by sample: oscillator, low-pass, high-pass, then gain and envelope.
 * The result is added to what the buffer already holds, so several layers can share one. Read
 * fills the parameters within checked ranges, and a zero in freqEnd, lowpass, lowpassEnd or
 * highpass switches that feature off. RenderInto keeps its running state in locals, so one layer
 * can be rendered repeatedly at different pitches.
 */
#include "engine/audio/SynthLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetReader.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

float Optional(const AssetReader& r, std::string_view field, float fallback, float min, float max) {
    return r.Has(field) ? r.Float(field, min, max) : fallback;
}

// xorshift32: small, fast and the same everywhere.
float NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Scales the 32-bit state to -1..1; a state of 2147483648, half the range, gives 0.
    return static_cast<float>(state) / 2147483648.f - 1.f;
}

// The share of the gap to the input that the filter closes in one sample: about 0.133 for 1000 Hz
// at 44.1 kHz. The cutoff is capped at 0.45 of the sample rate.
float OnePoleCoefficient(float cutoff) { return 1.f - std::exp(-kTwoPi * std::min(cutoff, kRate * 0.45f) / kRate); }
} // namespace

SynthLayer SynthLayer::Read(const AssetReader& r, bool needsFreq) {
    SynthLayer layer;
    layer.wave = r.Enum<Wave>("wave", {{"sine", Wave::Sine},
                                       {"square", Wave::Square},
                                       {"saw", Wave::Saw},
                                       {"triangle", Wave::Triangle},
                                       {"noise", Wave::Noise}});
    layer.gain = r.Float("gain", 0.f, 2.f);
    // An effect layer must state its pitch. An instrument gets it from the note, and 0 marks one
    // that cannot be struck with "x".
    layer.freq = needsFreq ? r.Float("freq", 1.f, 44100.f) : Optional(r, "freq", 0.f, 0.f, 44100.f);
    layer.length = Optional(r, "length", layer.length, 0.001f, 30.f);
    layer.start = Optional(r, "start", 0.f, 0.f, 30.f);
    layer.freqEnd = Optional(r, "freqEnd", 0.f, 0.f, 44100.f);
    layer.duty = Optional(r, "duty", layer.duty, 0.05f, 0.95f);
    layer.attack = Optional(r, "attack", layer.attack, 0.f, 10.f);
    layer.decay = Optional(r, "decay", layer.decay, 0.f, 10.f);
    layer.sustain = Optional(r, "sustain", layer.sustain, 0.f, 1.f);
    layer.release = Optional(r, "release", layer.release, 0.f, 10.f);
    layer.lowpass = Optional(r, "lowpass", 0.f, 0.f, 22050.f);
    layer.lowpassEnd = Optional(r, "lowpassEnd", 0.f, 0.f, 22050.f);
    layer.highpass = Optional(r, "highpass", 0.f, 0.f, 22050.f);
    layer.vibratoHz = Optional(r, "vibratoHz", 0.f, 0.f, 100.f);
    layer.vibratoDepth = Optional(r, "vibratoDepth", 0.f, 0.f, 24.f);
    layer.pan = Optional(r, "pan", 0.f, -1.f, 1.f);
    return layer;
}

float SynthLayer::Envelope(float t, float seconds) const {
    // The given seconds include the release: with 0.5 s and a release of 0.1, it starts at 0.4.
    const float releaseStart = std::max(0.f, seconds - release);
    float level;
    // The strict comparisons skip an attack or decay of zero, so neither division can be by zero.
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.f - (1.f - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    // Multiplying lets the release start from whatever level was reached, even during the attack,
    // without a jump.
    if (t >= releaseStart && release > 0.f) level *= std::max(0.f, 1.f - (t - releaseStart) / release);
    return level;
}

// The frequency must be above zero, because the slide ratio divides by it.
void SynthLayer::RenderInto(float* out, std::size_t frames, float frequency, float seconds, std::uint32_t seed) const {
    std::uint32_t noise = seed ? seed : 0x9E3779B9u;
    float held = NextNoise(noise);
    double phase = 0.0;
    float low = 0.f, highIn = 0.f, highOut = 0.f;
    const auto count = std::min(frames, static_cast<std::size_t>(seconds * kRate));
    if (count == 0) return;
    // Slides are exponential (equal steps of pitch in equal times, as the ear hears them), so
    // each sample multiplies by a constant ratio.
    const float endFreq = freqEnd > 0.f && freq > 0.f ? frequency * freqEnd / freq : frequency;
    // The slide keeps its interval at any pitch: a layer with freq 200 and freqEnd 100, played at
    // 400, ends at 200.
    const double freqRatio = std::pow(static_cast<double>(endFreq) / frequency, 1.0 / static_cast<double>(count));
    const float endCutoff = lowpassEnd > 0.f ? lowpassEnd : lowpass;
    const double cutoffRatio =
        lowpass > 0.f ? std::pow(static_cast<double>(endCutoff) / lowpass, 1.0 / static_cast<double>(count)) : 1.0;
    // A fixed cutoff needs its coefficient only once; a sliding one pays for an exponential on
    // each sample.
    const bool cutoffSlides = lowpass > 0.f && endCutoff != lowpass;
    float lowCoefficient = lowpass > 0.f ? OnePoleCoefficient(lowpass) : 1.f;
    const float highCoefficient = highpass > 0.f ? std::exp(-kTwoPi * highpass / kRate) : 0.f;
    double f = frequency;
    double cutoff = lowpass;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        double step = f / kRate;
        // The depth is in semitones, so 12 swings an octave each way. Only this step is bent, not
        // f, which keeps vibrato out of the slide.
        if (vibratoDepth > 0.f) step *= std::exp2(vibratoDepth / 12.f * std::sin(kTwoPi * vibratoHz * t));
        f *= freqRatio;
        phase += step;
        const bool wrapped = phase >= 1.0;
        // Vibrato at a very high pitch can step over more than one period, so subtracting 1 would
        // not be enough. The wrap test has to come first.
        phase -= std::floor(phase);
        const auto p = static_cast<float>(phase);
        float s = 0.f;
        switch (wave) {
        case Wave::Sine: s = std::sin(kTwoPi * p); break;
        case Wave::Square: s = p < duty ? 1.f : -1.f; break;
        case Wave::Saw: s = 2.f * p - 1.f; break;
        // Runs from -1 at p = 0 up to 1 at 0.5 and back.
        case Wave::Triangle: s = 1.f - 4.f * std::abs(p - 0.5f); break;
        case Wave::Noise:
            // The frequency sets how coarse the noise is: at 9000 Hz a value is held for about 4.9
            // samples.
            if (wrapped) held = NextNoise(noise); // a new value each period
            s = held;
            break;
        }
        if (lowpass > 0.f) {
            if (cutoffSlides) {
                cutoff *= cutoffRatio;
                lowCoefficient = OnePoleCoefficient(static_cast<float>(cutoff));
            }
            low += lowCoefficient * (s - low);
            s = low;
        }
        if (highpass > 0.f) {
            // Passes changes on while a steady input decays towards zero. It works on the
            // low-passed signal, so both filters together leave a band.
            highOut = highCoefficient * (highOut + s - highIn);
            highIn = s;
            s = highOut;
        }
        out[i] += s * gain * Envelope(t, seconds);
    }
}

} // namespace Engine
