// A real window and a real frame under Xvfb: the GL renderer draws tiles over water with foam at the shore,
// particles, ribbons and the interface where they belong, re-sends interface textures only when they
// change, the picture reads back, screenshots land on disk. Skipped where there is no display.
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
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTexture.h"
#include "look/ParticleLooks.h"
#include "tests/engine/render/SampleArena.h"
#include "tests/support/TempDir.h"

using namespace Engine;
using Scrumble::Game::Look::ParticleLook;
using Scrumble::Game::Look::ParticleLooks;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const PixelBuffer& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

// The pixel where the main camera sees a world point (black, and a failure, when it is off the picture).
Rgb PixelOf(const PixelBuffer& p, glm::vec3 world) {
    const glm::vec3 s = Camera::Main()->WorldToScreenPoint(world);
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
        ADD_FAILURE() << "(" << world.x << ", " << world.y << ", " << world.z << ") is off the picture";
        return {0, 0, 0};
    }
    return PixelAt(p, x, y);
}

// A small real window looking straight down on one ring of tiles, over water unless asked otherwise.
struct TopDownScene {
    explicit TopDownScene(bool water = true) : runner(world, window) {
        SampleArena::AddSun();
        SampleArena::AddCamera({0.f, 9.f, 0.f}, {0.f, 0.f, 0.001f}, 40.f);
        if (water) SampleArena::AddWater(meshes);
        SampleArena::AddTiles(meshes, 1);
    }
    Window window{WindowSettings{"test", 180, 320, false, false, false, true}};
    World world;
    WindowedRunner runner;
    SampleArena::Meshes meshes;
};

// A plain image (a solid colour) filling a canvas's rectangle from its bottom-left corner.
Image* AddPlainImage(GameObject* canvas, glm::vec2 corner, glm::vec2 size, glm::vec4 color) {
    GameObject* go = GameObject::Create("Image", &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.f);
    rt->anchoredPosition = corner; // from the canvas's bottom-left corner
    rt->sizeDelta = size;
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

// A square of the given colour on a world canvas that faces the camera, centred on `position`.
void AddWorldSquare(glm::vec3 position, glm::vec4 color) {
    GameObject* go = GameObject::Create("WorldCanvas");
    go->transform().SetPosition(position);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->faceCamera = true;
    canvas->pixelsPerUnit = 100.f;
    go->GetComponent<RectTransform>()->sizeDelta = {60.f, 60.f};
    AddPlainImage(go, {0.f, 0.f}, {60.f, 60.f}, color);
}

// A particle system holding one still particle at `position` (no motion, no fading for a long while).
ParticleSystem* AddStillParticle(ParticleLook look, glm::vec3 position, float size, glm::vec4 color) {
    GameObject* go = GameObject::Create("Effect");
    go->transform().SetPosition(position);
    auto* system = go->AddComponent<ParticleSystem>(ParticleLooks::Of(look));
    system->startSpeed = {0.f, 0.f};
    system->startSize = {size, size};
    system->startLifetime = {100.f, 100.f};
    system->startSpin = {0.f, 0.f};
    system->gravity = glm::vec3(0.f);
    system->endSizeFactor = 1.f;
    system->shapeRadius = 0.f;
    system->startColors = {color};
    system->colorOverLifetime = Gradient();
    system->Emit(1);
    return system;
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
    TopDownScene scene;
    WindowedRunner& runner = scene.runner;
    runner.RunFrame(1.f / 60.f);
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

    // Foam rings the tiles: white just beyond the north tile's far corner, not a little further out.
    const glm::vec3 tip = MeshBuilder::HexCenter(0, 1, 1.f) + glm::vec3(0.f, 0.f, 0.965f);
    const Rgb foam = PixelOf(pixels, tip + glm::vec3(0.f, 0.f, 0.12f));
    EXPECT_GT(std::min({foam.r, foam.g, foam.b}), 200) << foam.r << " " << foam.g << " " << foam.b;
    const Rgb open = PixelOf(pixels, tip + glm::vec3(0.f, 0.f, 0.75f));
    EXPECT_LT(open.r, 150);

    // Seven tiles in two colours and the water: one instanced draw call each, once the shore is baked.
    const RenderStats stats = runner.Renderer().Stats();
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.instances, 8);
    EXPECT_EQ(runner.Renderer().ShoreBakes(), 1u) << "nothing moved: the shore is baked once";
}

TEST_F(RenderGLTest, CrumblingTilesOfABatchAreDrawnOnceEachInADrawOfTheirOwn) {
    TopDownScene scene(false);
    WindowedRunner& runner = scene.runner;
    runner.RunFrame(1.f / 60.f);
    const PixelBuffer whole = runner.Renderer().ReadPixels();
    const RenderStats before = runner.Renderer().Stats();
    // Two of the six outer tiles (one batch) crumble.
    int crumbling = 0;
    for (GameObject* tile : scene.world.RootObjects()) {
        const glm::vec3 p = tile->transform().Position();
        for (const glm::vec3 c : {MeshBuilder::HexCenter(1, 0, 1.f), MeshBuilder::HexCenter(1, -1, 1.f)}) {
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(c.x, c.z)) > 0.01f) continue;
            tile->GetComponent<MeshRenderer>()->SetFloat("_Breaking", 0.8f);
            ++crumbling;
        }
    }
    ASSERT_EQ(crumbling, 2);
    runner.RunFrame(1.f / 60.f);
    const RenderStats after = runner.Renderer().Stats();
    EXPECT_EQ(after.drawCalls, before.drawCalls + 1);
    EXPECT_EQ(after.instances, before.instances) << "every tile drawn once, cracked or not";
    const glm::vec3 east = MeshBuilder::HexCenter(1, 0, 1.f) + glm::vec3(0.f, SampleArena::kTileTop, 0.f);
    const glm::vec3 west = MeshBuilder::HexCenter(-1, 0, 1.f) + glm::vec3(0.f, SampleArena::kTileTop, 0.f);
    const PixelBuffer cracked = runner.Renderer().ReadPixels();
    EXPECT_LT(PixelOf(cracked, east).r, PixelOf(whole, east).r) << "a crumbling tile darkens";
    EXPECT_EQ(PixelOf(cracked, west).r, PixelOf(whole, west).r) << "its batch's other tiles stay as they were";
}

TEST_F(RenderGLTest, BlobShadowsDarkenTheTileBelowSoftlyAndFadeWithHeight) {
    TopDownScene scene;
    WindowedRunner& runner = scene.runner;
    GameObject* caster = GameObject::Create("Caster");
    auto* shadow = caster->AddComponent<BlobShadow>();
    shadow->radius = 0.8f;
    shadow->groundHeight = SampleArena::kTileTop;
    const auto luminance = [](Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; };
    const glm::vec3 centre(0.f, SampleArena::kTileTop, 0.f);
    const auto frame = [&](float height) {
        caster->transform().SetPosition({0.f, SampleArena::kTileTop + height, 0.f});
        runner.RunFrame(1.f / 60.f);
        runner.RunFrame(1.f / 60.f);
        return runner.Renderer().ReadPixels();
    };
    caster->SetActive(false);
    const PixelBuffer bare = frame(0.f);
    caster->SetActive(true);
    const PixelBuffer grounded = frame(0.f);
    const PixelBuffer raised = frame(0.5f * shadow->maxDistance);

    const int lit = luminance(PixelOf(bare, centre));
    const int under = luminance(PixelOf(grounded, centre));
    EXPECT_LT(under, lit * 7 / 10) << "clearly dark right under the object";
    const Rgb tone = PixelOf(grounded, centre);
    EXPECT_GT(tone.r, tone.b) << "the tile's own colour still shows through: the shadow is not a black hole";
    const int fading = luminance(PixelOf(grounded, centre + glm::vec3(0.8f * shadow->radius, 0.f, 0.f)));
    EXPECT_GT(fading, under) << "lighter toward the rim";
    EXPECT_LT(fading, lit);
    const int rim = luminance(PixelOf(grounded, centre + glm::vec3(0.98f * shadow->radius, 0.f, 0.f)));
    EXPECT_NEAR(rim, luminance(PixelOf(bare, centre + glm::vec3(0.98f * shadow->radius, 0.f, 0.f))), 6)
        << "no hard edge";
    const int high = luminance(PixelOf(raised, centre));
    EXPECT_GT(high, under) << "fainter from higher up";
    EXPECT_LT(high, lit);
}

TEST_F(RenderGLTest, ParticlesRibbonsAndInterfaceShowWhereTheyBelong) {
    TopDownScene scene;
    WindowedRunner& runner = scene.runner;
    // A red flake over the centre tile, blending over it; a flame over open water, adding light to it.
    AddStillParticle(ParticleLook::Confetti, {0.f, 2.f, 0.f}, 1.2f, {1.f, 0.f, 0.f, 1.f});
    const glm::vec3 flame(-1.2f, 0.5f, -2.9f);
    AddStillParticle(ParticleLook::Flames, flame, 0.8f, {1.f, 1.f, 1.f, 1.f});
    // A blue ribbon across the west tiles.
    GameObject* ribbonEnd = GameObject::Create("Ribbon");
    ribbonEnd->transform().SetPosition({-1.5f, 0.6f, 1.f});
    auto* trail = ribbonEnd->AddComponent<TrailRenderer>();
    trail->time = 100.f;
    trail->width = trail->endWidth = 0.4f;
    trail->color = Gradient::Fade({0.f, 0.f, 1.f, 1.f}, {0.f, 0.f, 1.f, 1.f});
    for (float z = -1.f; z <= 1.f; z += 0.25f) trail->Sample({-1.5f, 0.6f, z}, 0.0);
    // A green square in the screen's bottom-left corner; magenta squares in the world, one above the tiles
    // and one buried inside the north tile, which must hide it.
    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<Canvas>();
    AddPlainImage(hud, {10.f, 10.f}, {40.f, 40.f}, {0.f, 1.f, 0.f, 1.f});
    const glm::vec3 shown(1.f, 1.5f, -1.2f), buried = MeshBuilder::HexCenter(0, 1, 1.f) + glm::vec3(-0.3f, -0.3f, -0.3f);
    AddWorldSquare(shown, {1.f, 0.f, 1.f, 1.f});
    AddWorldSquare(buried, {1.f, 0.f, 1.f, 1.f});
    runner.RunFrame(1.f / 60.f);
    runner.RunFrame(1.f / 60.f); // the first frame also bakes the shoreline
    const PixelBuffer pixels = runner.Renderer().ReadPixels();
    if (const char* dump = std::getenv("SCRUMBLE_RENDER_DUMP")) WritePng(dump, pixels.width, pixels.height, pixels.rgba);

    const Rgb flake = PixelOf(pixels, {0.f, 2.f, 0.f});
    EXPECT_GT(flake.r, 180);
    EXPECT_LT(flake.g, 60);
    const Rgb fire = PixelOf(pixels, flame);
    const Rgb water = PixelOf(pixels, {1.2f, 0.5f, -2.9f}); // the mirror place, without a flame
    EXPECT_GT(fire.r, water.r + 100) << "the flame adds its light";
    EXPECT_GT(fire.g, water.g);
    const Rgb ribbon = PixelOf(pixels, {-1.5f, 0.6f, 0.f});
    EXPECT_GT(ribbon.b, 150);
    EXPECT_LT(ribbon.r, 80);

    const Rgb square = PixelAt(pixels, 30, 30);
    EXPECT_EQ(square.g, 255);
    EXPECT_EQ(square.r, 0);
    EXPECT_NE(PixelAt(pixels, 60, 30).g, 255) << "the square ends where its rectangle does";
    const Rgb label = PixelOf(pixels, shown);
    EXPECT_GT(label.r, 200);
    EXPECT_GT(label.b, 200);
    EXPECT_LT(label.g, 60);
    const Rgb hidden = PixelOf(pixels, buried);
    EXPECT_GT(hidden.g, 150) << "the tile above hides the buried square";

    // Tiles (two colours) and water, then one call for all ribbons, one for all particles, one for both world
    // squares (same texture) and one for the screen's.
    const RenderStats stats = runner.Renderer().Stats();
    EXPECT_EQ(stats.particles, 2);
    EXPECT_EQ(stats.drawCalls, 3 + 1 + 1 + 1 + 1);
}

TEST_F(RenderGLTest, InterfaceTexturesAreSentOnceAndAgainWhenTheirVersionChanges) {
    Window window(WindowSettings{"test", 90, 160, false, false, false, true});
    GLRenderer renderer;
    renderer.SetPresentToWindow(false);
    UiTexture texture(4, 4);
    const auto fill = [&](std::uint8_t r, std::uint8_t g) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* p = texture.PixelAt(x, y);
                p[0] = r, p[1] = g, p[2] = 0, p[3] = 255;
            }
        }
        texture.MarkChanged();
    };
    fill(255, 0);
    UiDrawList list;
    list.BeginLayer({});
    list.AddRect(Rect{20.f, 20.f, 40.f, 40.f}, {0.f, 0.f}, {1.f, 1.f}, glm::vec4(1.f), &texture);
    const auto frame = [&] {
        RenderView view;
        view.scene = false;
        renderer.BeginFrame({0, 0, 90, 160}, view);
        renderer.SubmitInterface(list);
        renderer.EndFrame();
        const PixelBuffer pixels = renderer.ReadPixels();
        return std::pair{renderer.Stats().textureUploads, PixelAt(pixels, 40, 40)};
    };
    const auto [firstUploads, red] = frame();
    EXPECT_EQ(firstUploads, 1);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(frame().first, 0) << "unchanged: nothing is sent";
    fill(0, 255);
    const auto [changedUploads, green] = frame();
    EXPECT_EQ(changedUploads, 1);
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
}

TEST_F(RenderGLTest, RunnerWritesTheFrameAfterNFramesAndPeriodicShotsNamedByGameTime) {
    const TestSupport::TempDir temp;
    const auto dir = temp.Path();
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
        // Toward a shot after a number of frames, every frame Run makes is 1/60 s long whatever the clock.
        runner.ScreenshotAfterFrames(7, dir / "last.png");
        const double before = world.GetClock().GameTime();
        EXPECT_EQ(runner.Run(100), 2); // stops after the shot of frame 7
        EXPECT_NEAR(world.GetClock().GameTime() - before, 2.0 / 60.0, 1e-6);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "last.png"));
    std::ifstream png(dir / "last.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Writes the sample arena to the file named by SCRUMBLE_RENDER_SAMPLE, and the full scene (effects, labels, HUD)
// to the one named by SCRUMBLE_RENDER_FULL, for people to look at.
TEST_F(RenderGLTest, SampleArenaPicture) {
    const char* sample = std::getenv("SCRUMBLE_RENDER_SAMPLE");
    const char* full = std::getenv("SCRUMBLE_RENDER_FULL");
    if (!sample && !full) GTEST_SKIP() << "set SCRUMBLE_RENDER_SAMPLE or SCRUMBLE_RENDER_FULL=<file.png> to write pictures";
    const char* out = full ? full : sample;
    Window window(WindowSettings{"sample", 540, 960, false, false, false, true});
    World world;
    WindowedRunner runner(world, window);
    SampleArena::Meshes meshes;
    if (full) SampleArena::BuildFull(meshes);
    else SampleArena::Build(meshes);
    for (int i = 0; i < (full ? 45 : 3); ++i) runner.RunFrame(1.f / 60.f);
    const PixelBuffer pixels = runner.Renderer().ReadPixels();
    WritePng(out, pixels.width, pixels.height, pixels.rgba);
    const RenderStats stats = runner.Renderer().Stats();
    std::printf("draw calls %d, instances %d, triangles %lld, particles %d, msaa %d, %s\n", stats.drawCalls,
                stats.instances, static_cast<long long>(stats.triangles), stats.particles,
                runner.Renderer().MsaaSamples(), runner.Renderer().DriverName().c_str());
}

} // namespace
