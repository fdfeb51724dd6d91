#pragma once
// ---------------------------------------------------------------------------
// Options: what the command line asks of one run of the game.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>

namespace Scrumble {

struct Options {
    bool headless = false;
    std::int64_t frames = -1;            // stop after this many frames; -1 runs until quit
    std::optional<std::uint64_t> seed;   // fixed seed for a reproducible run
    std::string dataDir;                 // empty: $XDG_DATA_HOME/scrumble
    std::string assetsDir;               // empty: the game's own assets folder
    int screenWidth = 1080;              // headless screen size
    int screenHeight = 1920;
};

// Parses argv; on --help/--version or an error, returns the exit code to stop with.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace Scrumble
