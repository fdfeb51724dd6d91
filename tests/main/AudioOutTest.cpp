// The executable's --audio-out: a headless run's sound as a WAV file, following the settings
// toggles, the same for the same seed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/KeyValueStore.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the built game as a child process through the shell and judges it from outside, by its exit
// code, the WAV it writes, its log and its printed text. Render stores the two sound settings in a
// data folder of their own, runs the game on that folder and reads the WAV back. Windows then
// turns the samples into loudness levels, which the first test compares between settings. The
// settings reach the game through its stored preferences, so they have to be saved before it
// starts.
constexpr int kRate = 44100;
// Bytes ahead of the first sample. The expected size of a 7 s file is 44 + 7 * 44100 * 4 = 1234844
// bytes.
constexpr int kHeader = 44;

// Discards both output streams and keeps the exit code. A run ended by a signal gives -1, which
// matches none of the codes the tests expect. The shell splits args at spaces.
int RunGame(const std::string& args) {
    const std::string command = std::string(SCRUMBLE_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Wav {
    std::string bytes;
    std::vector<std::int16_t> samples; // interleaved stereo
};

// A run of the tutorial's first seconds (past the 2 s splash) with the given settings.
Wav Render(const TestSupport::TempDir& dir, const std::string& name, bool sound, bool music) {
    const auto data = dir / name;
    std::filesystem::create_directories(data);
    {
        // The inner block ends the store's life before the game opens the same database.
        Engine::KeyValueStore store(data / "prefs.db");
        store.SetFloat("SOUND_ACTIVE", sound ? 1.f : 0.f);
        store.SetFloat("MUSIC_ACTIVE", music ? 1.f : 0.f);
        store.Save();
    }
    const auto file = dir / (name + ".wav");
    EXPECT_EQ(RunGame("--headless --autoplay --frames 420 --seed 11 --data-dir " + data.string() + " --audio-out " +
                  file.string()),
              0);
    Wav wav;
    wav.bytes = TestSupport::ReadFile(file);
    // A missing or header-only file leaves samples empty, and the check also keeps the unsigned
    // subtraction below from wrapping round.
    if (wav.bytes.size() > kHeader) {
        wav.samples.resize((wav.bytes.size() - kHeader) / 2);
        std::memcpy(wav.samples.data(), wav.bytes.data() + kHeader, wav.samples.size() * 2);
    }
    return wav;
}

// RMS of each 0.25 s window from `fromSeconds` on.
std::vector<double> Windows(const Wav& wav, double fromSeconds) {
    std::vector<double> levels;
    // Counted in values, not frames: 44100 / 4 * 2 = 22050, a quarter of a second of both
    // channels.
    const std::size_t window = kRate / 4 * 2;
    // Doubling after the cast keeps the start on a left sample: 3.0 s gives 132300 * 2 = 264600.
    // An incomplete last window is dropped, so 7 s give 28 windows from 0.0 and 16 from 3.0.
    for (std::size_t at = static_cast<std::size_t>(fromSeconds * kRate) * 2; at + window <= wav.samples.size(); at += window) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + window; ++i) sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
        // Scaled so that a full-scale signal comes out near 1.0; a level of exactly 0.0 means that
        // each sample in the window is zero.
        levels.push_back(std::sqrt(sum / window) / 32767.0);
    }
    return levels;
}

TEST(AudioOutTest, AHeadlessRunWritesItsSoundFollowingTheTogglesTheSameForOneSeed) {
    TestSupport::TempDir dir;
    const Wav both = Render(dir, "both", true, true);
    // 420 frames of 1/60 s: exactly 7 s of 16-bit stereo at 44.1 kHz.
    ASSERT_EQ(both.bytes.size(), static_cast<std::size_t>(kHeader + 7 * kRate * 4));
    EXPECT_EQ(both.bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(both.bytes.substr(8, 8), "WAVEfmt ");

    const Wav again = Render(dir, "again", true, true);
    // Compared inside EXPECT_TRUE so that a failure does not print more than a megabyte of bytes.
    // The two runs have separate data folders, so the second does not start from what the first
    // one stored.
    EXPECT_TRUE(both.bytes == again.bytes) << "two runs with one seed differ";

    const Wav musicOnly = Render(dir, "music", false, true);
    const Wav soundOnly = Render(dir, "sound", true, false);
    const Wav none = Render(dir, "none", false, false);

    // Music plays on from the menu scene's start (about 2.2 s in), through every window.
    for (const Wav* wav : {&both, &musicOnly}) {
        for (const double level : Windows(*wav, 3.0)) EXPECT_GT(level, 0.005);
    }
    EXPECT_FALSE(both.samples == musicOnly.samples);
    // Effects only: sounds at their moments and silence between them.
    const std::vector<double> effects = Windows(soundOnly, 0.0);
    EXPECT_GT(*std::max_element(effects.begin(), effects.end()), 0.005);
    // Skips 12 windows of 0.25 s, the first 3 s, so that the silence of the splash cannot satisfy
    // the check.
    EXPECT_GT(std::count(effects.begin() + 12, effects.end(), 0.0), 0);
    // Both off: not a sample above zero.
    EXPECT_EQ(std::count_if(none.samples.begin(), none.samples.end(), [](std::int16_t s) { return s != 0; }), 0);
}

TEST(AudioOutTest, AHeadlessRunWithoutAFileOpensNoAudio) {
    TestSupport::TempDir dir;
    const auto data = dir / "data";
    ASSERT_EQ(RunGame("--headless --frames 30 --seed 3 --data-dir " + data.string()), 0);
    const std::string log = TestSupport::ReadFile(data / "scrumble.log");
    // Neither the message of a working device nor that of a failed one may appear.
    EXPECT_EQ(log.find("Audio on"), std::string::npos);
    EXPECT_EQ(log.find("without sound"), std::string::npos);
    // The folder for the WAV does not exist, so the run has to end with code 1.
    EXPECT_EQ(RunGame("--headless --frames 5 --data-dir " + data.string() + " --audio-out " + (dir / "no/such/dir/a.wav").string()), 1);
}

TEST(AudioOutTest, AMalformedSoundOrMusicAssetStopsStartUpNamingTheFileAndTheField) {
    // One damage to one asset: the text `from` in `file` becomes `to`, and the output must then
    // contain both `file` and the field path `named`.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* named;
    };
    const Case cases[] = {
        {"Audio/Effects.json", "\"wave\": \"saw\", \"freq\": 90", "\"wave\": \"buzz\", \"freq\": 90", "effects.engineHum.layers[0].wave"},
        {"Audio/Effects.json", "\"countBeep\"", "\"countBeeps\"", "effects.countBeep"},
        {"Audio/Music.json", "G#4", "Q#4", "songs.stormTheme.tracks[1].steps"},
        {"LevelProgression.json", "\"music\": \"stormTheme\"", "\"music\": \"noTheme\"", "levels[2].music"},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir dir;
        const auto assets = dir / "assets";
        // A fresh copy for each case keeps the damage of one from showing up in the next.
        std::filesystem::copy(SCRUMBLE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
        std::string text = TestSupport::ReadFile(assets / c.file);
        const std::size_t at = text.find(c.from);
        // Without this stop, an asset whose wording has changed would run undamaged and fail later
        // on the exit code, hiding the cause. It ends the whole test, so later cases do not run.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::strlen(c.from), c.to);
        TestSupport::WriteFile(assets / c.file, text);
        const std::string out = (dir / "out.txt").string();
        // RunGame throws the output away, so this command sends both streams to a file that can be
        // searched.
        const std::string command = std::string(SCRUMBLE_BINARY) + " --headless --frames 400 --data-dir " +
                                    (dir / "data").string() + " --assets " + assets.string() + " >" + out + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << c.named;
        const std::string output = TestSupport::ReadFile(out);
        EXPECT_NE(output.find(c.file), std::string::npos) << output;
        EXPECT_NE(output.find(c.named), std::string::npos) << output;
    }
}

} // namespace
