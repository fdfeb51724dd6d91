// The window's frame statistics: one CSV line per drawn frame after the header, and the developer
// overlay that the key shows and hides, drawn over the picture. Through a real window under Xvfb;
// skipped where there is no display.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

void PushKey(SDL_Keycode key, Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

class WindowFrameStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        window = std::make_unique<Window>(WindowSettings{"frame stats", 320, 240, false, false, false, true});
        world = std::make_unique<World>();
        runner = std::make_unique<WindowedRunner>(*world, *window);
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        window.reset();
    }
    void Frame() { runner->RunFrame(1.f / 60.f); }
    // Pixels of the top left quarter of the picture last drawn that differ from `earlier`.
    int ChangedTopLeft(const PixelBuffer& earlier) {
        const PixelBuffer pixels = runner->Renderer().ReadPixels();
        int changed = 0;
        for (int y = pixels.height / 2; y < pixels.height; ++y) // rows from the bottom
            for (int x = 0; x < pixels.width / 2; ++x) {
                const auto i = static_cast<std::size_t>((y * pixels.width + x) * 4);
                changed += std::equal(&pixels.rgba[i], &pixels.rgba[i] + 3, &earlier.rgba[i]) ? 0 : 1;
            }
        return changed;
    }

    TestSupport::TempDir folder;
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::unique_ptr<WindowedRunner> runner;
};

TEST_F(WindowFrameStatsTest, EveryDrawnFrameIsOneLineAfterTheHeader) {
    runner->RecordFrameStats(folder / "frames.csv");
    for (int i = 0; i < 5; ++i) Frame();
    runner.reset(); // closes the file with everything written

    std::ifstream in(folder / "frames.csv");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "frame,time_s,work_ms");
    double lastTime = -1.0;
    int frames = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string frame, time, work;
        ASSERT_TRUE(std::getline(fields, frame, ',') && std::getline(fields, time, ',') && std::getline(fields, work));
        EXPECT_EQ(std::stoi(frame), frames);
        EXPECT_GE(std::stod(time), lastTime);
        EXPECT_GT(std::stod(work), 0.0);
        lastTime = std::stod(time);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

TEST_F(WindowFrameStatsTest, AFileThatCannotBeMadeIsNamedInTheError) {
    const auto file = folder / "missing" / "frames.csv";
    try {
        runner->RecordFrameStats(file);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST_F(WindowFrameStatsTest, TheKeyShowsTheOverlayOverThePictureAndHidesItAgain) {
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(runner->OverlayShown());
    const PixelBuffer before = runner->Renderer().ReadPixels();
    PushKey(SDLK_F12, SDL_KEYDOWN);
    Frame();
    PushKey(SDLK_F12, SDL_KEYUP);
    EXPECT_TRUE(runner->OverlayShown());
    for (int i = 0; i < 20; ++i) Frame(); // the figures are written a few times a second
    SDL_Delay(300);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_GT(ChangedTopLeft(before), 50) << "the figures are drawn in the corner";

    PushKey(SDLK_F12, SDL_KEYDOWN);
    Frame();
    PushKey(SDLK_F12, SDL_KEYUP);
    Frame();
    EXPECT_FALSE(runner->OverlayShown());
    EXPECT_EQ(ChangedTopLeft(before), 0);
}

} // namespace
