#pragma once
// ---------------------------------------------------------------------------
// Options: what the command line asks of one run of the game.
//
// The command line is read strictly: an unknown flag, a flag without its
// value or given twice, a value that is not what the flag takes, or a flag
// that means nothing in the chosen mode (a window size in a headless run, a
// match count without --autoplay) stops the run with exit code 1 and one line
// naming the flag, the value as typed and what was expected, ending in
// "Run with --help". Nothing is guessed, clamped or wrapped around.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Difficulty.h"

namespace Scrumble {

struct Options {
    bool headless = false;
    std::int64_t frames = -1;            // stop after this many frames; -1 runs until quit
    std::optional<std::uint64_t> seed;   // fixed seed for a reproducible run
    std::string dataDir;                 // empty: $XDG_DATA_HOME/scrumble
    std::string assetsDir;               // empty: the game's own assets folder
    std::string analyticsConfig;         // keys and ids of the analytics services (empty: data folder's file)
    int screenWidth = 1080;              // headless screen size
    int screenHeight = 1920;
    int windowWidth = 540;               // window size (portrait phone)
    int windowHeight = 960;
    bool fullscreen = false;
    int fps = 0;                         // frame cap of the window, or headless frames of 1/fps s; 0: the default
    std::string screenshot;              // write the last of --frames frames as this PNG, then stop
    std::string screenshotsDir;          // write a PNG every `every` seconds of game time here
    std::string frameStats;              // write each drawn frame's work time here as CSV
    float renderScale = 1.f;             // the picture's share of the window's size, at start and at most
    double every = 1.0;
    bool autoplay = false;               // a built-in player plays through the touch path
    int matches = 0;                     // with --autoplay: stop after N finished matches; 0 = unlimited
    int level = -1;                      // with --autoplay: start every match on this level; -1 = play on
    std::string logLevel = "info";       // lowest level written to the log: debug, info, warning or error
    std::optional<Game::Difficulty> difficulty; // every level at this difficulty instead of its own
    double matchLimit = 600.0;           // with --autoplay: game seconds a match may take before the run stops (exit 3)
    std::string audioOut;                // mix the run's sound into this WAV file instead of a device
    bool gamepads = false;               // a headless run reads game controllers too (a window always does)
    std::string gamepadMappings;         // extra game controller mappings, one SDL mapping a line
};

// What reading the command line decided: run (no exit code), or stop with
// the exit code after printing `output` to stdout and `error` to stderr.
struct CommandLine {
    std::optional<int> exitCode;
    std::string output;
    std::string error;
};

// Reads the arguments after the program's name into options.
CommandLine ReadCommandLine(const std::vector<std::string>& args, Options& options);

// The one-line message of a bad command line: the flag, the value as typed
// and what was expected, then "Run with --help".
std::string CommandLineError(const std::string& flag, const std::string& value, const std::string& expected);

// Parses argv and prints what ReadCommandLine asks; returns the exit code to stop with, if any.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace Scrumble
