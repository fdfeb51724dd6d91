/*
 * Renders every note on its own, adds it to a left and a right buffer, and folds what lies past
 * the loop's end onto the start. Render reads the instruments before the tracks, because a track
 * looks its instrument up by name, and needs all tracks read before it can size the buffers from
 * the longest one. Note tokens are checked only when their track is rendered, so a bad note is
 * reported after faults in the other fields. Positions stay in steps until a note is placed.
 */
#include "engine/audio/MusicSequencer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/AssetReader.h"
#include "engine/audio/AudioAsset.h"
#include "engine/audio/SynthLayer.h"

namespace Engine {

namespace {
constexpr float kTailSeconds = 2.f; // the longest ring-out carried over to the loop's start

std::vector<std::string> Tokens(const std::string& steps) {
    std::istringstream in(steps);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Here step counts from the start of the track's pattern; Render adds the offset of the current
// repeat.
struct Note {
    std::size_t step;
    std::size_t steps; // length in steps
    float freq;
};

// The notes of a track: each starts at its token and lasts over the "-" that follow.
std::vector<Note> NotesOf(const std::vector<std::string>& tokens, const SynthLayer& instrument, const AssetReader& track) {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        // A "-" was either counted by the note before it or, at the start or after a rest, has
        // nothing to hold and stays silent.
        if (t == "-" || t == ".") continue;
        float freq = 0.f;
        if (t == "x") {
            // SynthLayer::Read leaves freq at 0 for an instrument that does not give one.
            if (instrument.freq <= 0.f)
                throw AssetError(track.File(), track.Path() + ".steps", t, "a note: the instrument has no freq of its own");
            freq = instrument.freq;
        } else if (const std::optional<float> f = MusicSequencer::NoteFrequency(t)) {
            freq = *f;
        } else {
            throw AssetError(track.File(), track.Path() + ".steps", t, "a note such as C4 or F#3, '-', '.' or 'x'");
        }
        // "C2 - . C2" gives a note of two steps at 0 and one of a single step at 3. A hold ends
        // with the pattern and does not run on into its repeat.
        std::size_t length = 1;
        while (i + length < tokens.size() && tokens[i + length] == "-") ++length;
        notes.push_back({i, length, freq});
    }
    return notes;
}
} // namespace

std::optional<float> MusicSequencer::NoteFrequency(const std::string& token) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return std::nullopt;
    int semitone = kSemitones[token[0] - 'A'];
    std::size_t at = 1;
    if (token[at] == '#') {
        ++semitone;
        ++at;
    } else if (token[at] == 'b') {
        // The result may leave 0 to 11: Cb4 gives -1 and so lands on B3.
        --semitone;
        ++at;
    }
    // Exactly one octave digit must end the token, so "C10" and "C#" are both refused.
    if (at + 1 != token.size() || token[at] < '0' || token[at] > '8') return std::nullopt;
    const int octave = token[at] - '0';
    // Octaves begin at C, and A is 9 semitones above it. C4 gives 0 + 0 - 9 = -9, so 440 *
    // 2^(-9/12), about 261.6 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.f * std::exp2(static_cast<float>(fromA4) / 12.f);
}

std::shared_ptr<const AudioClip> MusicSequencer::Render(const std::string& name, const AssetReader& song) {
    const float bpm = song.Float("bpm", 30.f, 300.f);
    const int stepsPerBeat = song.Int("stepsPerBeat", 1, 16);
    const float gain = song.Float("gain", 0.f, 4.f);
    // At 112 bpm with 4 steps to a beat, a step lasts 60 / 112 / 4, about 0.134 s.
    const double stepSeconds = 60.0 / bpm / stepsPerBeat;

    const AssetReader instrumentsReader = song.Object("instruments");
    std::unordered_map<std::string, SynthLayer> instruments;
    for (const auto& [key, value] : instrumentsReader.Json().items())
        instruments.emplace(key, SynthLayer::Read(instrumentsReader.Object(key), false));

    struct Track {
        SynthLayer instrument;
        std::vector<std::string> tokens;
        // Points into trackReaders, which must stay alive and unchanged while tracks is in use; it
        // lets a bad note name its field.
        const AssetReader* reader;
    };
    const std::vector<AssetReader> trackReaders = song.Objects("tracks");
    std::vector<Track> tracks;
    std::size_t songSteps = 0;
    for (const AssetReader& t : trackReaders) {
        const std::string instrument = t.String("instrument");
        const auto found = instruments.find(instrument);
        if (found == instruments.end())
            throw AssetError(t.File(), t.Path() + ".instrument", instrument, "one of the song's instruments");
        std::vector<std::string> tokens = Tokens(t.String("steps"));
        if (tokens.empty()) throw AssetError(t.File(), t.Path() + ".steps", "\"\"", "at least one step");
        songSteps = std::max(songSteps, tokens.size());
        tracks.push_back({found->second, std::move(tokens), &t});
    }
    if (tracks.empty()) throw AssetError(song.File(), song.Path() + ".tracks", "[]", "at least one track");

    const auto loopFrames = static_cast<std::size_t>(std::llround(songSteps * stepSeconds * AudioClip::kSampleRate));
    const auto tailFrames = static_cast<std::size_t>(kTailSeconds * AudioClip::kSampleRate);
    std::vector<float> left(loopFrames + tailFrames, 0.f), right(loopFrames + tailFrames, 0.f);
    std::vector<float> note;
    std::uint32_t seed = 0x2545F491u;
    for (const Track& track : tracks) {
        const std::vector<Note> notes = NotesOf(track.tokens, track.instrument, *track.reader);
        // Maps pan from -1..1 to an angle from 0 to a quarter turn. The squares of cosine and sine
        // add up to 1, so the power stays the same at any pan; the centre gives about 0.707 on
        // both sides.
        const float panAngle = (track.instrument.pan + 1.f) * 0.78539816f;
        const float gl = std::cos(panAngle), gr = std::sin(panAngle);
        // A shorter track repeats until the song's length is filled.
        for (std::size_t repeat = 0; repeat * track.tokens.size() < songSteps; ++repeat) {
            for (const Note& n : notes) {
                const std::size_t step = repeat * track.tokens.size() + n.step;
                // Notes are in step order, so the first one past the end finishes the repeat. In a
                // 16-step song, the third pass of a 6-step track starts at 12 and loses its notes
                // at 4 and 5.
                if (step >= songSteps) break;
                // The release is added to the held time because Envelope counts it back from the
                // end. The cap covers hold and release together, so even a note struck on the last
                // step fits in the tail.
                const float seconds = std::min(kTailSeconds, static_cast<float>(n.steps * stepSeconds) + track.instrument.release);
                const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
                note.assign(frames, 0.f);
                // The seed moves on for each note, so drum hits do not share their noise; its
                // fixed starting value makes every render of a song the same.
                track.instrument.RenderInto(note.data(), frames, n.freq, seconds, seed += 0x9E3779B9u);
                // Computed from the step number each time rather than summed, so rounding errors
                // do not build up along the song.
                const auto at = static_cast<std::size_t>(std::llround(step * stepSeconds * AudioClip::kSampleRate));
                for (std::size_t i = 0; i < frames && at + i < left.size(); ++i) {
                    left[at + i] += note[i] * gl;
                    right[at + i] += note[i] * gr;
                }
            }
        }
    }
    // The loop's steady offset (square waves of uneven duty) is taken out, channel by channel.
    double meanLeft = 0.0, meanRight = 0.0;
    for (std::size_t i = 0; i < loopFrames; ++i) {
        // The tail is counted in because the samples written below include it; the test on i keeps
        // the index inside the buffer.
        meanLeft += left[i] + (i < tailFrames ? left[loopFrames + i] : 0.f);
        meanRight += right[i] + (i < tailFrames ? right[loopFrames + i] : 0.f);
    }
    const auto offsetLeft = static_cast<float>(meanLeft / static_cast<double>(std::max<std::size_t>(1, loopFrames)));
    const auto offsetRight = static_cast<float>(meanRight / static_cast<double>(std::max<std::size_t>(1, loopFrames)));
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = 2;
    clip->samples.resize(loopFrames * 2);
    for (std::size_t i = 0; i < loopFrames; ++i) {
        // What rings past the end sounds again over the start.
        const float l = left[i] + (i < tailFrames ? left[loopFrames + i] : 0.f);
        const float r = right[i] + (i < tailFrames ? right[loopFrames + i] : 0.f);
        clip->samples[i * 2] = (l - offsetLeft) * gain;
        clip->samples[i * 2 + 1] = (r - offsetRight) * gain;
    }
    return clip;
}

MusicSequencer::Songs MusicSequencer::LoadAsset(const std::string& assetPath) {
    return AudioAsset::RenderSection(assetPath, "songs", &MusicSequencer::Render);
}

} // namespace Engine
