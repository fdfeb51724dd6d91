#pragma once
// ---------------------------------------------------------------------------
// Options: what the command line asks of one run of the game.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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
    std::string screenshot;              // write the last of --frames frames as this PNG, then stop
    std::string screenshotsDir;          // write a PNG every `every` seconds of game time here
    double every = 1.0;
    bool autoplay = false;               // a built-in player plays through the touch path
    int matches = 0;                     // with --autoplay: stop after N finished matches; 0 = unlimited
    int level = -1;                      // with --autoplay: start every match on this level; -1 = play on
    std::optional<Game::Difficulty> difficulty; // every level at this difficulty instead of its own
    double matchLimit = 600.0;           // with --autoplay: game seconds a match may take before the run stops (exit 3)
};

// Parses argv; on --help/--version or an error, returns the exit code to stop with.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace Scrumble
