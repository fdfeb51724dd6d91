#include "main/Options.h"

#include <cstdio>
#include <regex>

#include <CLI/CLI.hpp>

namespace Scrumble {

namespace {
bool ParseSize(const std::string& text, int& width, int& height) {
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return width > 0 && height > 0;
}
} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Scrumble: shove the other karts off the crumbling hex arena."};
    app.set_version_flag("--version", std::string("scrumble ") + SCRUMBLE_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window (1/60 s of game time per frame)");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    std::uint64_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random source, for a reproducible run");
    app.add_option("--data-dir", options.dataDir, "Folder of the profile, settings and log");
    app.add_option("--assets", options.assetsDir, "Folder of the game's assets (default: the shipped ones)");
    app.add_option("--analytics-config", options.analyticsConfig,
                   "JSON file with the analytics services' keys (default: analytics-config.json in the data folder)");
    std::string screen;
    app.add_option("--screen", screen, "Headless screen size WxH (default 1080x1920)");
    std::string window;
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
    app.add_option("--screenshot", options.screenshot, "Render --frames frames in the window, write the last as PNG");
    auto* shotsOption =
        app.add_option("--screenshots", options.screenshotsDir, "Write a PNG every --every seconds of game time");
    app.add_option("--every", options.every, "Seconds of game time between two --screenshots pictures")
        ->check(CLI::PositiveNumber)
        ->needs(shotsOption);
    app.add_flag("--autoplay", options.autoplay,
                 "A built-in player plays the game through the touch path; one JSON line per finished match");
    app.add_option("--matches", options.matches, "With --autoplay: stop after N finished matches (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--level", options.level, "With --autoplay: start every match from the level selector on level L")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--match-limit", options.matchLimit,
                   "With --autoplay: seconds of game time a match may take before the run stops with exit code 3")
        ->check(CLI::PositiveNumber);
    std::string difficulty;
    app.add_option("--difficulty", difficulty, "Every level at this difficulty (easy, normal or hard) instead of its own");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (*seedOption) options.seed = seed;
    if (!screen.empty() && !ParseSize(screen, options.screenWidth, options.screenHeight)) {
        std::fprintf(stderr, "--screen: expected WxH such as 1080x1920, got '%s'\n", screen.c_str());
        return 1;
    }
    if (!window.empty() && !ParseSize(window, options.windowWidth, options.windowHeight)) {
        std::fprintf(stderr, "--window: expected WxH such as 540x960, got '%s'\n", window.c_str());
        return 1;
    }
    if (!difficulty.empty()) {
        options.difficulty = Game::ParseDifficulty(difficulty);
        if (!options.difficulty) {
            std::fprintf(stderr, "--difficulty: expected easy, normal or hard, got '%s'\n", difficulty.c_str());
            return 1;
        }
    }
    if (options.headless && (!options.screenshot.empty() || !options.screenshotsDir.empty())) {
        std::fprintf(stderr, "--screenshot and --screenshots need the window; leave out --headless\n");
        return 1;
    }
    if (!options.screenshot.empty() && options.frames < 0) {
        std::fprintf(stderr, "--screenshot needs --frames N\n");
        return 1;
    }
    return std::nullopt;
}

} // namespace Scrumble
