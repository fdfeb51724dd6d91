// Pictures of the power-ups in use, rendered in a real window under Xvfb, for people to look at:
// with SCRUMBLE_PICTURES_DIR=<folder> set, writes boxes.png, boost.png, giant.png, jump.png,
// projectile.png and trampoline.png there. Without it (or without a display) the test is skipped.
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "tests/powerups/PowerUpFixture.h"

#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/gl/GLRenderer.h"

namespace PowerUpTesting {
namespace {

using Type = Structs::PowerUpType;

// Shows the fixture's world in a real window, plays power-ups on a drawn arena and saves the
// rendered frames as PNG files. SetUp makes the window, the runner and the scene; the pictures
// then share that one world, so the karts and leftovers of one are removed before the next begins.
// Look and Behind only place the camera, and frames must run before Write reads the pixels, which
// is what Snap takes care of. The trampoline scene keeps its first kart, because a second one has
// to drive over what it dropped.
class PowerUpPictureTest : public PowerUpFixture {
protected:
    // GTEST_SKIP returns from SetUp at once, so after a skip the window and runner are still null
    // and no scene exists. gtest then leaves out the test body but still calls TearDown.
    void SetUp() override {
        const char* folder = std::getenv("SCRUMBLE_PICTURES_DIR");
        if (!folder) GTEST_SKIP() << "set SCRUMBLE_PICTURES_DIR to write the pictures";
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        _folder = folder;
        window = std::make_unique<Engine::Window>(Engine::WindowSettings{"power-ups", 540, 960, false, false, false, true});
        runner = std::make_unique<Engine::WindowedRunner>(*world, *window);
        BuildScene();
    }
    // Works after a skip too, since resetting an empty pointer does nothing. The runner was built
    // on references to the world and the window, so it goes first; the window goes last, so the
    // world is destroyed while the window still exists.
    void TearDown() override {
        runner.reset();
        world.reset();
        window.reset();
    }

    // The arena with its tiles drawn, water, a sun and the camera.
    void BuildScene() {
        ArenaTemplate arena = Hexagon(3);
        arena.powerUpBoxPlaces.push_back({HexLayout::Center(HexCoordinates(0, 2))});
        arena.powerUpBoxPlaces.push_back({HexLayout::Center(HexCoordinates(-2, 2))});
        stage = BuildArena(arena);
        // One mesh shared by the tiles. Its radius is 3.5% smaller than the layout's, which leaves
        // a thin seam between neighbours.
        auto tile = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::HexPrism(HexLayout::kTileRadius * 0.965f, HexLayout::kTileHeight, 0.3f));
        const char* colours[] = {"tile_sand", "tile_mint", "tile_peach", "tile_lilac", "tile_sky"};
        int i = 0;
        for (StageNode* node : stage->mapNodes) {
            node->mr->mesh = tile;
            // The colours repeat in the order of mapNodes: the sixth tile is sand again. The 5 is
            // the length of the list above and must change with it.
            node->mr->sharedMaterial = Engine::MaterialLibrary::Current().Get(colours[i++ % 5]);
        }
        Engine::GameObject* water = Engine::GameObject::Create("Water");
        water->transform().SetPosition({0.f, Params().waterHeight, 0.f});
        water->AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Mesh>(Engine::MeshBuilder::WaterGrid(160.f, 160.f, 48, 48)),
                                                  Engine::MaterialLibrary::Current().Get("water"));
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        sun->transform().SetRotation(Engine::EulerToQuat({55.f, -35.f, 0.f}));
        sun->AddComponent<Engine::Light>();
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->SetTag(Engine::Camera::kMainCameraTag);
        camera->AddComponent<Engine::Camera>()->fieldOfView = 45.f;
        // The local variable hides the member of the same name, hence this->. The member keeps the
        // transform, which is all that Look needs.
        this->camera = &camera->transform();
        SetState(Structs::GameState::Game);
    }
    // Plays whole frames of 1/60 s, rounding up: 1/60 gives one frame, while 0.02 gives two, as t
    // is 0 and then about 0.017. Zero or less plays none.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) runner->RunFrame(1.f / 60.f);
    }
    void Look(const glm::vec3& from, const glm::vec3& at) {
        camera->SetPosition(from);
        camera->LookAt(at);
    }
    // The kart's view from behind and above, like the game camera's.
    void Behind(const BunzoController& kart, float distance = 16.f, float height = 11.f) {
        const glm::vec3 p = kart.transform().Position();
        const glm::vec3 back = -kart.transform().Forward();
        Look(p + back * distance + glm::vec3(0.f, height, 0.f), p + glm::vec3(0.f, 1.f, 0.f));
    }
    // Saves the frame already rendered and plays none itself, so a camera moved since the last Run
    // does not show yet.
    void Write(const char* name) {
        const Engine::PixelBuffer pixels = runner->Renderer().ReadPixels();
        Engine::WritePng(_folder / name, pixels.width, pixels.height, pixels.rgba);
    }
    // One frame more, so the camera's place is drawn, then the picture.
    void Snap(const char* name) {
        Run(0.02f);
        Write(name);
    }
    void Snap(const char* name, const glm::vec3& from, const glm::vec3& at) {
        Look(from, at);
        Snap(name);
    }
    // A kart in that skin, using `type` from its first frame; it drives by itself only when `moving`.
    BunzoController* UsingKart(const char* skin, Type type, const glm::vec3& ground, float heading, bool moving = false) {
        BunzoController* kart = Kart(1, ground, heading);
        kart->autoMove = moving;
        kart->render->sharedMaterial = Engine::MaterialLibrary::Current().Get(skin);
        // The type goes straight into the kart's current power-up, with no box picked up, and is
        // set before the input that uses it. With None both are left out, and the kart is just a
        // bystander or a driver.
        if (type != Type::None) {
            kart->CurrentPowerUp().powerUpType = type;
            kart->SetInput({0, true});
        }
        return kart;
    }
    // Each kart in turn, with the power-ups it left, and a moment for the arena to settle.
    void Remove(std::initializer_list<BunzoController*> karts) {
        for (BunzoController* kart : karts) {
            // Destroys the parent object, which holds the whole kart, and not just the object of
            // the controller. The kart pointers must not be used after this.
            Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
            manager->Clear();
            Run(0.05f);
        }
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::WindowedRunner> runner;
    LevelStage* stage = nullptr;
    Engine::Transform* camera = nullptr;

private:
    std::filesystem::path _folder;
};

TEST_F(PowerUpPictureTest, EachPowerUpInUse) {
    // Replaces the table of power-ups with one entry for each type used below.
    Params().powerUpData = {{"", Type::SpeedBoost, 30.f}, {"", Type::Giant, 30.f}, {"", Type::Jump, 30.f},
                            {"", Type::Projectile, 30.f}, {"", Type::Trampoline, 30.f}};

    // The boxes, their question marks turned to the camera.
    Look({3.f, 6.5f, 1.f}, {6.93f, 2.2f, 12.f});
    Run(1.2f);
    for (PowerUpBox* box : stage->gameObject()->GetComponentsInChildren<PowerUpBox>()) {
        // Turned after the long run, so only the short one in Snap lies between this and the
        // picture. It needs the camera already placed by Look.
        box->interrogation->transform().LookAt(camera->Position());
    }
    Snap("boxes.png");

    BunzoController* boost = UsingKart("skin_red", Type::SpeedBoost, {0.f, 0.f, -14.f}, 0.f, true);
    Run(0.7f);
    // Placed after the run, because the view is worked out from where the kart is now and does not
    // follow it afterwards.
    Behind(*boost, 14.f, 8.f);
    Snap("boost.png");
    Remove({boost});

    BunzoController* giant = UsingKart("skin_green", Type::Giant, {-6.f, 0.f, -4.f}, 30.f);
    // Has no power-up, so the picture has a kart of normal size beside the giant.
    BunzoController* small = UsingKart("skin_blue", Type::None, {5.f, 0.f, 2.f}, -60.f);
    Run(0.8f);
    Snap("giant.png", {14.f, 16.f, -26.f}, {0.f, 1.f, 0.f});
    Remove({giant, small});

    BunzoController* jumper = UsingKart("skin_yellow", Type::Jump, {0.f, 0.f, -6.f}, 20.f);
    Run(1.3f);
    // Read in mid-jump, so the camera is set relative to wherever the kart has got to.
    const glm::vec3 air = jumper->transform().Position();
    Snap("jump.png", air + glm::vec3(10.f, 5.f, -12.f), air + glm::vec3(0.f, -1.f, 0.f));
    Remove({jumper});

    BunzoController* shooter = UsingKart("skin_purple", Type::Projectile, {0.f, 0.f, -16.f}, 0.f);
    // Stands 22 units straight ahead of the shooter and sideways to it; the camera looks at a
    // point between the two.
    BunzoController* target = UsingKart("skin_orange", Type::None, {0.f, 0.f, 6.f}, 90.f);
    Run(0.45f);
    Snap("projectile.png", {14.f, 10.f, -16.f}, {0.f, 1.f, -2.f});
    Remove({shooter, target});

    UsingKart("skin_pink", Type::Trampoline, {0.f, 0.f, -4.f}, 0.f);
    Run(0.3f);
    Snap("trampoline.png", {-11.f, 8.f, -20.f}, {0.f, 0.f, -8.f});
    // A kart driving over it springs it.
    BunzoController* jumperOver = UsingKart("skin_teal", Type::None, {0.f, 0.f, -20.f}, 0.f, true);
    bool thrown = false;
    // Plays single frames until the kart goes up faster than 5 units a second, so the picture is
    // timed from the throw itself. It gives up after 200 frames, about 3.3 s.
    for (int i = 0; i < 200 && !thrown; ++i) {
        Run(1.f / 60.f);
        thrown = jumperOver->myRb->Velocity().y > 5.f;
    }
    Run(0.1f);
    // Write is enough here: the camera has not moved since trampoline.png, and Run has just drawn
    // the frame. The check comes after it, so the picture is there to look at even when no throw
    // happened.
    Write("trampoline_spring.png");
    EXPECT_TRUE(thrown);
}

} // namespace
} // namespace PowerUpTesting
