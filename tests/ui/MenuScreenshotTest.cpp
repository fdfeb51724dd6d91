// Real pictures of the screens in a real window under Xvfb, for a person to look at: the main menu,
// the level selector, the settings, the HUD during a count-down, the pause panel and the win and lose
// results, on a 16:9 phone, a 20:9 phone with a notch and a tablet. Written to the folder named by
// SCRUMBLE_UI_SHOTS as ui_<screen>.png (the phone's without a size suffix); skipped without it.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "tests/ui/UiFixture.h"

#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLRenderer.h"
#include "karts/PlayerController.h"
#include "tests/engine/render/SampleArena.h"

namespace UiTesting {
namespace {

class MenuScreenshotTest : public UiFixture {
protected:
    void SetUp() override {
        const char* dir = std::getenv("SCRUMBLE_UI_SHOTS");
        if (!dir || !std::getenv("DISPLAY")) GTEST_SKIP() << "set SCRUMBLE_UI_SHOTS=<folder> and run under xvfb-run";
        folder = dir;
        std::filesystem::create_directories(folder);
    }

    // Opens the window, gives the screen its safe area, and builds a match scene behind the interface.
    void Open(int width, int height, int notchTop, int notchBottom) {
        window = std::make_unique<Engine::Window>(Engine::WindowSettings{"shots", width, height, false, false, false, true});
        runner = std::make_unique<Engine::WindowedRunner>(*world, *window);
        Engine::Screen::Set(width, height,
                            {0.f, static_cast<float>(notchBottom), static_cast<float>(width),
                             static_cast<float>(height - notchTop - notchBottom)},
                            420.f);
        Run(0.3); // the application manager measures the screen again after 0.2 s
        SampleArena::Build(meshes); // the picture's arena; the match's own karts below stay out of sight
        director->gameScene = &Engine::GameObject::Create("GameScene")->transform();
        auto* ai = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
        director->aiManager = ai;
        ai->Setup();
        std::vector<Engine::Transform*> spawns;
        const glm::vec3 places[] = {{0.f, 0.f, -2.f}, {2.6f, 0.f, 1.f}, {-2.6f, 0.f, 1.5f}, {0.5f, 0.f, 3.5f}};
        for (int i = 0; i < 4; ++i) spawns.push_back(Spawn(places[i], 60.f * static_cast<float>(i)));
        ai->LocateAIs(spawns);
        player = Kart<Bunzo::PlayerController>(Bunzo::KartTemplates::kPlayerPath, 0, places[0], 0.f);
        player->bunzoData.bunzoIcon = Params().playersIcons[0];
        director->player = player;
        for (auto* kart : ai->AiControllers()) kart->gameObject()->SetActive(false);
        player->gameObject()->SetActive(false);
        profile->tutorialCompleted = true;
        director->SetLevel(3);
        BuildSettled();
    }
    void Shot(const std::string& name) {
        driver.Step();
        const Engine::PixelBuffer pixels = runner->Renderer().ReadPixels();
        Engine::WritePng(folder / ("ui_" + name + ".png"), pixels.width, pixels.height, pixels.rgba);
    }
    void CountDownShot(const std::string& name) {
        director->SetGameState(Structs::GameState::CountDown);
        ui.director->CountDown();
        ui.game->SetPowerUpButton(Structs::PowerUpType::SpeedBoost);
        ui.game->UpdatePowerUp(0.65f);
        ui.game->PlayerFall(2);
        Run(1.9); // "2" popping
        Shot(name);
    }

    std::filesystem::path folder;
    SampleArena::Meshes meshes;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::WindowedRunner> runner;
    Bunzo::PlayerController* player = nullptr;
};

TEST_F(MenuScreenshotTest, Phone540x960) {
    Open(540, 960, 0, 0);
    Run(1.0);
    Shot("menu");
    ui.menu->PlayDevButton();
    Run(0.6);
    Shot("level_selector");
    ui.levelSelector->Hide();
    ui.menu->OpenSettings();
    Run(0.6);
    Shot("settings");
    ui.settings->Hide();
    CountDownShot("hud_countdown");
    Run(2.5);
    ui.game->PauseGame();
    Run(0.4);
    Shot("pause");
    ui.pause->Resume();
    ui.director->GameOver();
    ui.director->Cinematic(true);
    Run(0.8);
    Shot("win");
    ui.cinematic->Setup(false);
    Run(0.8);
    Shot("lose");
    ui.cinematic->Hide();
    ui.gameOver->Setup(2);
    Run(2.5);
    Shot("gameover");
    ui.gameOver->Hide();
    director->SetLevel(0);
    profile->tutorialCompleted = false;
    director->SetGameState(Structs::GameState::Tutorial);
    ui.director->StartGame();
    ui.tutorial->Show();
    ui.tutorial->tutorialBlock->gameObject()->SetActive(false);
    ui.tutorial->ShowHandTap(ui.tutorial->TutorialPosition(0), "Press here to turn Left");
    ui.notifications->ShowNotification("Now try to push that Bunzo", 2.5f, 300.f);
    Run(1.0);
    Shot("tutorial");
}

TEST_F(MenuScreenshotTest, Tall1080x2340WithANotch) {
    Open(1080, 2340, 110, 60);
    Run(1.0);
    Shot("menu_1080x2340");
    CountDownShot("hud_1080x2340");
}

TEST_F(MenuScreenshotTest, Tablet1536x2048) {
    Open(1536, 2048, 0, 0);
    Run(1.0);
    Shot("menu_1536x2048");
    ui.menu->OpenSettings();
    Run(0.6);
    Shot("settings_1536x2048");
    ui.settings->Hide();
    CountDownShot("hud_1536x2048");
}

} // namespace
} // namespace UiTesting
