// One clock for play: the autoplayed game plays the same whatever cuts its time into frames, so the
// tutorial lasts the same at 30, 60 and 144 frames a second; and drawing never changes play, so a
// window with fixed 1/60 s frames plays the same matches as a headless run (under Xvfb).
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "tests/support/TempDir.h"

namespace {

// Starts an autoplayed run; several may run at once (each prints only a few short lines).
FILE* StartRun(const std::string& args) {
    const std::string command = std::string(SCRUMBLE_BINARY) + " --autoplay " + args + " 2>/dev/null";
    return popen(command.c_str(), "r");
}

// Waits for the run's end: its match lines and its exit code.
std::vector<nlohmann::json> Collect(FILE* pipe, int& exitCode) {
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::vector<nlohmann::json> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

std::vector<nlohmann::json> MatchLines(const std::string& args, int& exitCode) { return Collect(StartRun(args), exitCode); }

// The autoplayer's finger, the script's waits and everything that moves colliders act in fixed
// steps, so the whole tutorial plays out step for step alike: its length is the same to the tenth.
TEST(FrameRateReplayTest, TheTutorialLastsTheSameAtEveryFrameRate) {
    for (const int seed : {5}) {
        std::vector<double> lengths;
        for (const int fps : {30, 60, 144}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << fps << " frames/s");
            TestSupport::TempDir dir;
            int exitCode = -1;
            const auto lines = MatchLines("--headless --matches 1 --seed " + std::to_string(seed) + " --fps " +
                                              std::to_string(fps) + " --data-dir " + (dir / "data").string(),
                                          exitCode);
            ASSERT_EQ(exitCode, 0);
            ASSERT_EQ(lines.size(), 1u);
            ASSERT_TRUE(lines[0]["tutorial"].get<bool>());
            lengths.push_back(lines[0]["simSeconds"].get<double>());
        }
        EXPECT_NEAR(lengths[0], lengths[1], 0.05) << "seed " << seed;
        EXPECT_NEAR(lengths[2], lengths[1], 0.05) << "seed " << seed;
    }
}

// Shadows cast rays, the camera follows blended motion, the interface is laid out on another screen
// size: none of it may change a match. Short runs (the tutorial and one short match: seeds whose
// first match on level 1 ends within a minute), a small window, and all of them at once keep this
// cheap.
TEST(FrameRateReplayTest, AWindowPlaysTheSameMatchesAsAHeadlessRun) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    struct Pair {
        int seed;
        FILE* headless;
        FILE* window;
    };
    TestSupport::TempDir dir;
    std::vector<Pair> runs;
    for (const int seed : {5, 6}) {
        const std::string run = " --matches 2 --seed " + std::to_string(seed) + " --data-dir " +
                                (dir / std::to_string(seed)).string();
        runs.push_back({seed, StartRun("--headless" + run + "-headless"),
                        StartRun("--window 180x320 --screenshot " + (dir / "last.png").string() +
                                 " --frames 100000000" + run + "-window")});
    }
    for (const Pair& pair : runs) {
        SCOPED_TRACE(testing::Message() << "seed " << pair.seed);
        int headlessExit = -1;
        int windowExit = -1;
        const auto headless = Collect(pair.headless, headlessExit);
        const auto window = Collect(pair.window, windowExit);
        EXPECT_EQ(headlessExit, 0);
        EXPECT_EQ(windowExit, 0);
        EXPECT_EQ(headless.size(), 2u);
        EXPECT_EQ(window, headless);
    }
}

} // namespace
