#pragma once
// ---------------------------------------------------------------------------
// EffectSynth: renders a sound effect from its small parameter set, once, at
// load. An effect is a list of SynthLayers (see there) mixed together with an
// overall `gain`; a `loop` effect is rendered `length` seconds long so it
// repeats without a seam: every tonal layer is tuned to a whole number of
// cycles over the loop and the end is cross-faded into the start.
//
// The asset (e.g. "Audio/Effects") is an object "effects" of named effects:
//   "shove": { "gain": 0.9, "layers": [ { "wave": "noise", "freq": 9000,
//              "gain": 0.6, "length": 0.18, "decay": 0.1, "sustain": 0 } ] }
// A malformed field stops the load with the file and the field named.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioAsset.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

class AssetReader;

class EffectSynth {
public:
    using Clips = AudioAsset::Clips;

    static Clips LoadAsset(const std::string& assetPath);
    static std::shared_ptr<const AudioClip> Render(const std::string& name, const AssetReader& effect);
};

} // namespace Engine
