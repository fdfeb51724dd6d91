#pragma once
// ---------------------------------------------------------------------------
// MusicSequencer: renders a song from patterns into a seamless stereo loop,
// once, at load.
//
// A song has a tempo (`bpm`, `stepsPerBeat` steps to a beat), instruments
// (each a SynthLayer whose pitch the note gives; a drum keeps its own `freq`)
// and tracks. A track names an instrument and spells its steps, one token a
// step: a note ("C4", "F#3", "Bb5") starts a note, "-" holds the one before,
// "." rests, "x" strikes a drum. The song lasts as long as its longest track;
// shorter tracks repeat under it. Notes ringing past the end are added to the
// start, so the loop is seamless.
//
// The asset (e.g. "Audio/Music") is an object "songs" of named songs:
//   "menu": { "bpm": 112, "stepsPerBeat": 4, "gain": 0.6,
//             "instruments": { "bass": { "wave": "triangle", "gain": 0.5 } },
//             "tracks": [ { "instrument": "bass", "steps": "C2 - . C2 G2 - . ." } ] }
// ---------------------------------------------------------------------------
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioAsset.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

class AssetReader;

class MusicSequencer {
public:
    using Songs = AudioAsset::Clips;

    static Songs LoadAsset(const std::string& assetPath);
    static std::shared_ptr<const AudioClip> Render(const std::string& name, const AssetReader& song);
    // The frequency of a note name ("A4" = 440 Hz), if it is one.
    static std::optional<float> NoteFrequency(const std::string& token);
};

} // namespace Engine
