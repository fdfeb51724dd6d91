// A real window and a real frame under Xvfb: the GL renderer draws tiles over water, the picture reads back,
// screenshots land on disk. Skipped where there is no display.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/engine/render/SampleArena.h"

using namespace Engine;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const PixelBuffer& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

class RenderGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        savedScreen = {Screen::Width(), Screen::Height()};
    }
    void TearDown() override {
        if (savedScreen.x > 0) Screen::Set(savedScreen.x, savedScreen.y);
    }
    glm::ivec2 savedScreen{0};
};

TEST_F(RenderGLTest, TilesOverWaterSeenFromAboveShowTileInTheCentreAndWaterInTheCorner) {
    Window window(WindowSettings{"test", 180, 320, false, false, false, true});
    World world;
    WindowedRunner runner(world, window);
    SampleArena::Meshes meshes;
    SampleArena::AddSun();
    SampleArena::AddCamera({0.f, 9.f, 0.f}, {0.f, 0.f, 0.001f}, 40.f);
    SampleArena::AddWater(meshes);
    SampleArena::AddTiles(meshes, 1);
    runner.RunFrame(1.f / 60.f);

    const PixelBuffer pixels = runner.Renderer().ReadPixels();
    ASSERT_EQ(pixels.width, Screen::Width());
    ASSERT_EQ(pixels.height, Screen::Height());
    ASSERT_EQ(pixels.rgba.size(), static_cast<std::size_t>(pixels.width * pixels.height * 4));

    // Not blank: the picture holds more than one colour.
    const Rgb first = PixelAt(pixels, 0, 0);
    int differing = 0;
    for (int y = 0; y < pixels.height; y += 7) {
        for (int x = 0; x < pixels.width; x += 7) {
            const Rgb c = PixelAt(pixels, x, y);
            differing += std::abs(c.r - first.r) + std::abs(c.g - first.g) + std::abs(c.b - first.b) > 30;
        }
    }
    EXPECT_GT(differing, 20);

    // The centre tile's top is a warm pastel (tile_sand): red well above blue, everything light.
    const Rgb centre = PixelAt(pixels, pixels.width / 2, pixels.height / 2);
    EXPECT_GT(centre.r, 180);
    EXPECT_GT(centre.r, centre.b + 30);
    // A corner shows water: turquoise, green and blue well above red.
    const Rgb corner = PixelAt(pixels, 3, 3);
    EXPECT_GT(corner.g, corner.r + 40);
    EXPECT_GT(corner.b, corner.r + 40);

    // Seven tiles in two colours and the water: one instanced draw call each.
    const RenderStats stats = runner.Renderer().Stats();
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.instances, 8);
}

TEST_F(RenderGLTest, RunnerWritesTheFrameAfterNFramesAndPeriodicShotsNamedByGameTime) {
    const auto dir = std::filesystem::temp_directory_path() / ("scrumble_shots_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        Window window(WindowSettings{"test", 90, 160, false, false, false, true});
        World world;
        WindowedRunner runner(world, window);
        SampleArena::Meshes meshes;
        SampleArena::AddCamera({0.f, 6.f, -4.f}, {0.f, 0.f, 0.f}, 50.f);
        SampleArena::AddWater(meshes);
        runner.ScreenshotsEvery(0.1, dir / "every");
        for (int i = 0; i < 5; ++i) runner.RunFrame(0.05f);
        // 0.25 s of game time: the shots due at 0.1 and 0.2, not yet the one at 0.3.
        EXPECT_TRUE(std::filesystem::exists(dir / "every" / "0000.10.png"));
        EXPECT_TRUE(std::filesystem::exists(dir / "every" / "0000.20.png"));
        EXPECT_FALSE(std::filesystem::exists(dir / "every" / "0000.30.png"));
        // Run measures wall-clock frames, so what it adds to the periodic shots is not checked.
        runner.ScreenshotAfterFrames(7, dir / "last.png");
        EXPECT_EQ(runner.Run(100), 2); // stops after the shot of frame 7
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "last.png"));
    std::ifstream png(dir / "last.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove_all(dir);
}

// Writes the sample arena to the file named by SCRUMBLE_RENDER_SAMPLE, for people to look at.
TEST_F(RenderGLTest, SampleArenaPicture) {
    const char* out = std::getenv("SCRUMBLE_RENDER_SAMPLE");
    if (!out) GTEST_SKIP() << "set SCRUMBLE_RENDER_SAMPLE=<file.png> to write the sample picture";
    Window window(WindowSettings{"sample", 540, 960, false, false, false, true});
    World world;
    WindowedRunner runner(world, window);
    SampleArena::Meshes meshes;
    SampleArena::Build(meshes);
    for (int i = 0; i < 3; ++i) runner.RunFrame(1.f / 60.f);
    const PixelBuffer pixels = runner.Renderer().ReadPixels();
    WritePng(out, pixels.width, pixels.height, pixels.rgba);
    const RenderStats stats = runner.Renderer().Stats();
    std::printf("draw calls %d, instances %d, triangles %lld, msaa %d\n", stats.drawCalls, stats.instances,
                static_cast<long long>(stats.triangles), runner.Renderer().MsaaSamples());
}

} // namespace
