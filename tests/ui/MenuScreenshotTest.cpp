// Real pictures of the screens in a real window under Xvfb: the main menu, the level selector, the
// settings, the HUD during a count-down, the pause panel, the win and lose results, the game-over
// panel and the tutorial, on a 16:9 phone, a 20:9 phone with a notch and a tablet. Each picture must
// show its screen: the widget that screen is named for lies inside the window and the picture
// changed where it stands since the previous one. With SCRUMBLE_UI_SHOTS=<folder> the pictures are
// also written there as ui_<screen>.png (the phone's without a size suffix), for a person to look at.
#include <algorithm>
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
#include "ui/HandTutorial.h"
#include "ui/LevelSelector.h"
#include "ui/widgets/SettingToggle.h"
#include "tests/engine/render/SampleArena.h"

namespace UiTesting {
namespace {

class MenuScreenshotTest : public UiFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
        if (const char* dir = std::getenv("SCRUMBLE_UI_SHOTS")) {
            folder = dir;
            std::filesystem::create_directories(folder);
        }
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
        player = PlayerKart(places[0]);
        player->bunzoData.bunzoIcon = Params().playersIcons[0];
        director->player = player;
        for (auto* kart : ai->AiControllers()) kart->gameObject()->SetActive(false);
        player->gameObject()->SetActive(false);
        profile->tutorialCompleted = true;
        director->SetLevel(3);
        BuildSettled();
    }
    // Takes the picture of a screen and checks that it shows `feature`, the widget it is named for.
    template <class T>
    void Shot(const std::string& name, const T* feature) {
        driver.Step();
        const Engine::PixelBuffer pixels = runner->Renderer().ReadPixels();
        ASSERT_EQ(pixels.width, Engine::Screen::Width()) << name;
        ASSERT_EQ(pixels.height, Engine::Screen::Height()) << name;
        ASSERT_NE(feature, nullptr) << name;
        EXPECT_TRUE(feature->gameObject()->ActiveInHierarchy()) << name;
        const Engine::Rect rect = feature->gameObject()->template GetComponent<Engine::RectTransform>()->GetWorldRect();
        const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
        const int x1 = static_cast<int>(rect.XMax()), y1 = static_cast<int>(rect.YMax());
        EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= pixels.width && y1 <= pixels.height && x1 > x0 && y1 > y0)
            << name << ": the widget lies at " << x0 << "," << y0 << " .. " << x1 << "," << y1;
        if (!previous.rgba.empty() && previous.width == pixels.width && previous.height == pixels.height) {
            EXPECT_GT(Changed(previous, pixels, x0, y0, x1, y1), 0.05) << name << ": nothing changed where it stands";
        }
        previous = pixels;
        if (!folder.empty()) Engine::WritePng(folder / ("ui_" + name + ".png"), pixels.width, pixels.height, pixels.rgba);
    }
    // The share of pixels of the rectangle (clamped to the picture) that differ clearly between two pictures.
    static double Changed(const Engine::PixelBuffer& a, const Engine::PixelBuffer& b, int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, a.width), y1 = std::min(y1, a.height);
        long changed = 0, all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
                changed += d > 48;
                ++all;
            }
        }
        return all ? static_cast<double>(changed) / static_cast<double>(all) : 0.0;
    }
    // The menu as the game opens on a screen of that size (and notch).
    void MenuShot(int width, int height, int notchTop, int notchBottom, const std::string& name) {
        Open(width, height, notchTop, notchBottom);
        Run(1.0);
        Shot(name, ui.menu->playButton);
    }
    void SettingsShot(const std::string& name) {
        ui.menu->OpenSettings();
        Run(0.6);
        Shot(name, ui.settings->soundToggle);
        ui.settings->Hide();
    }
    void CountDownShot(const std::string& name) {
        director->SetGameState(Structs::GameState::CountDown);
        ui.director->CountDown();
        ui.game->SetPowerUpButton(Structs::PowerUpType::SpeedBoost);
        ui.game->UpdatePowerUp(0.65f);
        ui.game->PlayerFall(2);
        Run(1.9); // "2" popping
        Shot(name, ui.game->roundCountDown);
    }

    std::filesystem::path folder;
    Engine::PixelBuffer previous;
    SampleArena::Meshes meshes;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::WindowedRunner> runner;
    Bunzo::PlayerController* player = nullptr;
};

TEST_F(MenuScreenshotTest, Phone540x960) {
    MenuShot(540, 960, 0, 0, "menu");
    ui.menu->PlayDevButton();
    Run(0.6);
    Shot("level_selector", ui.levelSelector->levelList[0]);
    ui.levelSelector->Hide();
    SettingsShot("settings");
    CountDownShot("hud_countdown");
    Run(2.5);
    ui.game->PauseGame();
    Run(0.4);
    Shot("pause", ui.pause->panel);
    ui.pause->Resume();
    ui.director->GameOver();
    ui.director->Cinematic(true);
    Run(0.8);
    Shot("win", ui.cinematic->title);
    ui.cinematic->Setup(false);
    Run(0.8);
    Shot("lose", ui.cinematic->title);
    ui.cinematic->Hide();
    ui.gameOver->Setup(2);
    Run(2.5);
    Shot("gameover", ui.gameOver->homeButton);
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
    Shot("tutorial", ui.tutorial->handTutorial->textContainer);
}

TEST_F(MenuScreenshotTest, Tall1080x2340WithANotch) {
    MenuShot(1080, 2340, 110, 60, "menu_1080x2340");
    CountDownShot("hud_1080x2340");
}

TEST_F(MenuScreenshotTest, Tablet1536x2048) {
    MenuShot(1536, 2048, 0, 0, "menu_1536x2048");
    SettingsShot("settings_1536x2048");
    CountDownShot("hud_1536x2048");
}

} // namespace
} // namespace UiTesting
