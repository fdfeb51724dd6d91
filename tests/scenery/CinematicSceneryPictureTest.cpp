// The cinematic scenery in a real window under Xvfb: the intro shows tiles over water and the
// computer karts in their skins; the three sets can be written out as pictures for people to look
// at (SCRUMBLE_SCENERY_SAMPLE=<folder> writes intro.png, win.png and lose.png there).
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "camera/CinematicStage.h"
#include "scenery/MenuScenery.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/PngWriter.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const Engine::PixelBuffer& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

class CinematicSceneryPictureTest : public TestSupport::GameTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        window = std::make_unique<Engine::Window>(Engine::WindowSettings{"scenery", 540, 960, false, false, false, true});
        runner = std::make_unique<Engine::WindowedRunner>(*world, *window);
        // The scene's clock and tuning, as in the game: podiums tick on the hub's frame event.
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Engine::GameObject::Create("GameInfoManager")->AddComponent<GameInfoManager>();
        scenery = BuildSceneryForMenu(nullptr);
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        window.reset();
    }
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) runner->RunFrame(1.f / 60.f);
    }
    Engine::PixelBuffer Picture() { return runner->Renderer().ReadPixels(); }
    void WriteSample(const char* name) {
        const char* folder = std::getenv("SCRUMBLE_SCENERY_SAMPLE");
        if (!folder) return;
        const Engine::PixelBuffer pixels = Picture();
        Engine::WritePng(std::filesystem::path(folder) / name, pixels.width, pixels.height, pixels.rgba);
        const Engine::RenderStats stats = runner->Renderer().Stats();
        std::printf("%s: draw calls %d, instances %d, triangles %lld\n", name, stats.drawCalls, stats.instances,
                    static_cast<long long>(stats.triangles));
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::WindowedRunner> runner;
    MenuSceneryParts scenery;
};

TEST_F(CinematicSceneryPictureTest, IntroShowsTilesOverWaterAndTheKartsInTheirSkins) {
    Run(5.f);
    const Engine::PixelBuffer pixels = Picture();
    ASSERT_EQ(pixels.width, 540);
    ASSERT_EQ(pixels.height, 960);
    int water = 0, pastel = 0, blue = 0, yellow = 0, green = 0, purple = 0, samples = 0;
    for (int y = 0; y < pixels.height; y += 3) {
        for (int x = 0; x < pixels.width; x += 3) {
            const Rgb c = PixelAt(pixels, x, y);
            ++samples;
            if (c.g > c.r + 40 && c.b > c.r + 40 && c.g > 120) ++water;
            if (c.r > 200 && c.g > 170 && c.b > 120) ++pastel;
            // The kart skins: saturated, well away from the pastel tiles and the turquoise sea.
            if (c.b > c.r + 90 && c.b > c.g + 40) ++blue;
            if (c.r > 200 && c.g > 150 && c.b < 80) ++yellow;
            if (c.g > c.r + 60 && c.g > c.b + 50) ++green;
            if (c.r > c.g + 40 && c.b > c.g + 60) ++purple;
        }
    }
    EXPECT_GT(water, samples / 10) << "the sea";
    EXPECT_GT(pastel, samples / 10) << "the tiles";
    for (int skin : {blue, yellow, green, purple}) EXPECT_GT(skin, 15) << "every kart shows its skin";
    WriteSample("intro.png");
}

// The result sets, for people to look at; nothing is asserted beyond the picture not being blank.
TEST_F(CinematicSceneryPictureTest, ResultSetsPictures) {
    if (!std::getenv("SCRUMBLE_SCENERY_SAMPLE")) GTEST_SKIP() << "set SCRUMBLE_SCENERY_SAMPLE=<folder> to write the pictures";
    scenery.cinematicStage->ChangeCinematic(CinematicStage::CinematicState::Win);
    Run(7.6f); // risen, confetti falling, Bunzo dancing
    WriteSample("win.png");
    scenery.cinematicStage->ChangeCinematic(CinematicStage::CinematicState::Lose);
    Run(3.3f);
    WriteSample("lose.png");
}

} // namespace
