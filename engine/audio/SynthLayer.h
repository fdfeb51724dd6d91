#pragma once
// ---------------------------------------------------------------------------
// SynthLayer: one voice of the retro effect synthesizer, the way classic
// effect generators build a sound: an oscillator (sine, square with a duty,
// saw, triangle, or noise held at `freq` new values a second) whose pitch
// slides from `freq` to `freqEnd` and wobbles by `vibratoDepth` semitones at
// `vibratoHz`, shaped by an attack–decay–sustain–release envelope over
// `length` seconds, then one-pole low- and high-pass filters (the low-pass
// corner may slide to `lowpassEnd`). Effects stack layers; music instruments
// are one layer each, the note giving the pitch.
//
// Rendering is plain arithmetic on a seeded noise source: the same layer
// always renders the same samples.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>

namespace Engine {

class AssetReader;

struct SynthLayer {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    Wave wave = Wave::Sine;
    float start = 0.f;   // seconds into the effect
    float length = 0.1f; // seconds, release included
    float freq = 440.f;
    float freqEnd = 0.f; // 0: no slide
    float duty = 0.5f;   // square waves
    float gain = 0.5f;
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f; // level held after the decay
    float release = 0.05f;
    float lowpass = 0.f;  // Hz, 0: off
    float lowpassEnd = 0.f;
    float highpass = 0.f; // Hz, 0: off
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f; // semitones
    float pan = 0.f;          // music instruments: place in the stereo field

    // Reads the layer's fields; `freq` is required only when needsFreq (a note gives it otherwise).
    static SynthLayer Read(const AssetReader& reader, bool needsFreq);
    // Adds the layer into out (mono, `frames` long, starting at the layer's own start), at `freq`.
    void RenderInto(float* out, std::size_t frames, float frequency, float seconds, std::uint32_t seed) const;
    float Envelope(float t, float seconds) const;
};

} // namespace Engine
