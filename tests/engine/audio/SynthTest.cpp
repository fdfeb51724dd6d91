// Effects and music rendered from data: seamless loops, notes, and malformed data named by field.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSequencer.h"

namespace {

using Engine::AssetReader;

// The reader gets the path prefix effects.test, which error messages put before the field, so the
// expected fields in the malformed-data test start with it. The text must be valid JSON: a syntax
// error throws the JSON library's own exception, not an AssetError.
std::shared_ptr<const Engine::AudioClip> Effect(const char* json) {
    const auto data = nlohmann::ordered_json::parse(json);
    return Engine::EffectSynth::Render("test", AssetReader("Audio/Effects.json", data, "effects.test"));
}

// Same as Effect, but for the sequencer, with songs.test as the path prefix.
std::shared_ptr<const Engine::AudioClip> Song(const char* json) {
    const auto data = nlohmann::ordered_json::parse(json);
    return Engine::MusicSequencer::Render("test", AssetReader("Audio/Music.json", data, "songs.test"));
}

// The largest step between neighbouring samples, the loop's seam included.
float LargestStep(const Engine::AudioClip& clip, int channel) {
    const std::size_t frames = clip.Frames();
    float largest = 0.f;
    // Samples are interleaved, so frame i of a channel sits at i * channels + channel. The modulo
    // pairs the last frame with frame 0, and an empty clip yields 0.
    for (std::size_t i = 0; i < frames; ++i) {
        const float a = clip.samples[i * clip.channels + channel];
        const float b = clip.samples[((i + 1) % frames) * clip.channels + channel];
        largest = std::max(largest, std::abs(b - a));
    }
    return largest;
}

TEST(SynthTest, ALoopJoinsItselfWithoutAJumpAtTheSeam) {
    // 91.3 Hz makes 45.65 cycles in 0.5 s, so a sine rendered as written would stop mid-wave:
    // about -0.4 at the end against 0 at the start. The noise layer has no period at all, so both
    // need work to close the loop.
    const auto hum = Effect(R"({ "gain": 1, "loop": true, "length": 0.5, "layers": [
        { "wave": "sine", "freq": 91.3, "gain": 0.5 }, { "wave": "noise", "freq": 44100, "gain": 0.1, "lowpass": 500 } ] })");
    ASSERT_EQ(hum->Frames(), 22050u);
    const std::size_t last = hum->Frames() - 1;
    // The seam moves no more than the wave does anywhere else.
    const float seam = std::abs(hum->samples[0] - hum->samples[last]);
    EXPECT_LE(seam, LargestStep(*hum, 0) * 1.01f);
    // A sine near 91 Hz with gain 0.5 moves at most about 0.0065 per sample, which leaves the rest
    // of this bound to the noise.
    EXPECT_LT(seam, 0.05f);
}

TEST(SynthTest, AOneShotLastsAsLongAsItsLayersAndASlideChangesThePitch) {
    const auto blip = Effect(R"({ "gain": 1, "layers": [
        { "wave": "square", "freq": 200, "freqEnd": 800, "gain": 0.5, "length": 0.2, "attack": 0, "sustain": 1, "release": 0 },
        { "wave": "sine", "freq": 100, "gain": 0.1, "start": 0.2, "length": 0.1 } ] })");
    // No top-level length is given, so the end of the last layer decides: 0.2 s start plus 0.1 s
    // length.
    EXPECT_NEAR(blip->Seconds(), 0.3f, 0.001f);
    // Sign changes in the first and the last 0.05 s of the square: the slide goes up two octaves
    // (about 240 Hz on average in the first stretch, 680 Hz in the last).
    const auto crossings = [&](std::size_t from) {
        int n = 0;
        // 2205 samples are 0.05 s. The window from 6600 ends at 8804, just before the square stops
        // and the sine begins at 8820, so only the square is counted.
        for (std::size_t i = from + 1; i < from + 2205; ++i)
            if ((blip->samples[i] > 0) != (blip->samples[i - 1] > 0)) ++n;
        return n;
    };
    // Two sign changes per cycle give about 24 in the first window and 68 in the last, against a
    // threshold of 24 * 5 / 2 = 60.
    EXPECT_GT(crossings(6600), crossings(0) * 5 / 2);
}

TEST(SynthTest, ASongIsAsLongAsItsLongestTrackAndItsNotesRingOverTheLoop) {
    // At 120 beats a minute and 4 steps a beat, a step lasts 0.125 s. The lead has 10 steps and
    // the kick 4, so the song lasts 1.25 s, or 55125 frames. The A4 starts at 0.875 s, is held to
    // the end and still has 0.3 s of release to place.
    const auto song = Song(R"({ "bpm": 120, "stepsPerBeat": 4, "gain": 1,
        "instruments": { "lead": { "wave": "triangle", "gain": 0.5, "release": 0.3 },
                         "kick": { "wave": "sine", "freq": 150, "freqEnd": 40, "gain": 0.5, "decay": 0.1, "sustain": 0 } },
        "tracks": [ { "instrument": "lead", "steps": ". . . . . . . A4 - -" },
                    { "instrument": "kick", "steps": "x . . ." } ] })");
    // The sample indices below rely on stereo: samples[2] and samples[200] are the left channel of
    // frames 1 and 100.
    ASSERT_EQ(song->channels, 2);
    EXPECT_EQ(song->Frames(), static_cast<std::size_t>(std::llround(10 * 0.125 * 44100)));
    // The A4 held over the end carries on at the start instead of stopping dead at the seam.
    EXPECT_GT(std::abs(song->samples[2]) + std::abs(song->samples[200]), 0.01f);
    // Equal temperament around A4: C4 lies 9 semitones below, 440 * 2^(-9/12) = 261.63, and F#3
    // lies 15 below.
    EXPECT_NEAR(*Engine::MusicSequencer::NoteFrequency("A4"), 440.f, 0.01f);
    EXPECT_NEAR(*Engine::MusicSequencer::NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(*Engine::MusicSequencer::NoteFrequency("F#3"), 185.0f, 0.01f);
    // An unknown note letter gives an empty result, so callers must test it before dereferencing.
    EXPECT_FALSE(Engine::MusicSequencer::NoteFrequency("H4"));
}

TEST(SynthTest, MalformedDataNamesTheFieldAndTheValue) {
    struct Case {
        const char* json;
        bool song;
        const char* field;
    };
    // Each row breaks one rule: unknown wave, missing frequency, no layers, loop without a length,
    // unreadable note, undefined instrument, and an "x" step on an instrument that has no
    // frequency of its own to play.
    const Case cases[] = {
        {R"({ "gain": 1, "layers": [ { "wave": "hum", "freq": 100, "gain": 1 } ] })", false, "effects.test.layers[0].wave"},
        {R"({ "gain": 1, "layers": [ { "wave": "sine", "gain": 1 } ] })", false, "effects.test.layers[0].freq"},
        {R"({ "gain": 1, "layers": [] })", false, "effects.test.layers"},
        {R"({ "gain": 1, "loop": true, "layers": [ { "wave": "sine", "freq": 9, "gain": 1 } ] })", false, "effects.test.length"},
        {R"({ "bpm": 120, "stepsPerBeat": 4, "gain": 1, "instruments": { "a": { "wave": "sine", "gain": 1 } },
              "tracks": [ { "instrument": "a", "steps": "C4 Q9" } ] })", true, "songs.test.tracks[0].steps"},
        {R"({ "bpm": 120, "stepsPerBeat": 4, "gain": 1, "instruments": {},
              "tracks": [ { "instrument": "b", "steps": "C4" } ] })", true, "songs.test.tracks[0].instrument"},
        {R"({ "bpm": 120, "stepsPerBeat": 4, "gain": 1, "instruments": { "a": { "wave": "sine", "gain": 1 } },
              "tracks": [ { "instrument": "a", "steps": "x" } ] })", true, "songs.test.tracks[0].steps"},
    };
    for (const Case& c : cases) {
        try {
            if (c.song) Song(c.json);
            else Effect(c.json);
            // Not fatal, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Audio/"), std::string::npos) << e.what();
        }
    }
}

} // namespace
