#pragma once
// ---------------------------------------------------------------------------
// Autoplayer: a built-in player for `--autoplay`. It plays the whole game the
// way a person would — waits out the splash, presses the menu's buttons, plays
// the tutorial, then match after match on the next level to beat (Play, then
// the result's Next Level), and visits the garage to buy a kart skin whenever
// its coins reach one (AutoplayShopper) — and it touches the game only through
// synthetic pointer events on the engine's input, the same path a finger
// takes. It reads game state to decide, as a player reads the screen. The one
// exception is a chosen level (--level) the player has not opened: no button
// starts it, so it is started through the match flow, as a developer would.
//
// Each finished match prints one JSON line on standard output. The run is done
// after the asked number of matches (exit code 0), or as soon as one match
// cannot finish within its time limit (exit code 3, one line on stderr).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace Scrumble {

class Autoplayer {
public:
    struct Settings {
        int matches = 0;           // finished matches before Done(); 0 = unlimited
        int level = -1;            // start each match on this level (from the selector while it is open); -1 = play on
        double matchLimitSeconds = 600.0; // game time a match may take before the run stops
        std::uint64_t seed = 0;    // seed of the autoplayer's own random choices
        std::FILE* report = stdout; // where the match lines go; nullptr keeps them (benchmarks)
    };

    // Plays in the current world: it becomes the world input's step source until destroyed.
    explicit Autoplayer(Settings settings);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;
    // True once the run should stop; ExitCode() says how it ended.
    bool Done() const;
    int ExitCode() const;
    // Why the run stopped early (empty after a normal end).
    const std::string& FailureReason() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Scrumble
