// The start-up: the splash's progress bar follows the menu scene's load, is full for 1 s before
// the menu comes alive, the splash hides and its scene goes; at least 3 s on screen in all.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "flow/SplashDirector.h"
#include "engine/GameObject.h"
#include "engine/SceneLoading.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "tests/support/GameTest.h"
#include "ui/PanelSplash.h"

namespace {

using namespace Scrumble::Game;

// Notes the game time at which the menu scene came alive.
class MenuProbe : public Engine::Behaviour<MenuProbe> {
public:
    static inline double awakeAt = -1.0;
    void Awake() override { awakeAt = Engine::World::Current().GetClock().GameTime(); }
};

class SplashDirectorTest : public TestSupport::GameTest {
protected:
    SplashDirectorTest() {
        MenuProbe::awakeAt = -1.0;
        Engine::SceneLoading::Register(SplashDirector::kSplashScene, [this](Engine::SceneLoading::Steps& steps) {
            steps.Add("splash", [this] { BuildSplash(); });
        });
    }
    ~SplashDirectorTest() override {
        Engine::SceneLoading::Unregister(SplashDirector::kSplashScene);
        Engine::SceneLoading::Unregister(SplashDirector::kMenuScene);
    }
    // A menu scene of `steps` build steps; the last one holds the probe.
    static void RegisterMenu(int steps) {
        Engine::SceneLoading::Register(SplashDirector::kMenuScene, [steps](Engine::SceneLoading::Steps& list) {
            for (int i = 0; i < steps; ++i) {
                list.Add("part", [i, steps] {
                    Engine::GameObject* part = Engine::GameObject::Create("MenuPart");
                    if (i == steps - 1) part->AddComponent<MenuProbe>();
                });
            }
        });
    }
    void BuildSplash() {
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Engine::GameObject* canvas = Engine::GameObject::Create("SplashCanvas");
        canvas->AddComponent<Engine::Canvas>();
        scaler = canvas->AddComponent<Engine::CanvasScaler>();
        Engine::GameObject* panelObject = Engine::GameObject::Create("PanelSplash", &canvas->transform());
        panel = panelObject->AddComponent<UI::PanelSplash>();
        panel->panel = panelObject->AddComponent<Engine::CanvasGroup>();
        panel->typeClose = UI::PanelTransitions::TypeTransitions::Fade;
        panel->FadeTime = 0.5f;
        bar = Engine::GameObject::Create("ProgressBar", &panelObject->transform())->AddComponent<Engine::Slider>();
        panel->progressBar = bar;
        auto* director = canvas->AddComponent<SplashDirector>();
        director->canvasScaler = scaler;
        director->panelSplash = panel;
    }
    double Now() const { return world->GetClock().GameTime(); }
    // When the bar first showed full; -1 if it never did.
    double FullAt() const {
        for (const Sample& s : samples) {
            if (s.value == 1.f) return s.at;
        }
        return -1.0;
    }
    bool SplashShown() const {
        return !world->SceneRoots(world->FindScene(SplashDirector::kSplashScene)).empty() &&
               panel->gameObject()->ActiveInHierarchy() && panel->panel->alpha > 0.f;
    }
    // Runs frame by frame until `seconds` of game time, recording the bar after every frame.
    void RunTo(double seconds) {
        while (Now() < seconds - 1e-6) {
            driver.Step();
            if (world->FindScene(SplashDirector::kSplashScene) != 0) samples.push_back({Now(), bar->Value()});
        }
    }
    struct Sample {
        double at;
        float value;
    };
    Engine::CanvasScaler* scaler = nullptr;
    UI::PanelSplash* panel = nullptr;
    Engine::Slider* bar = nullptr;
    std::vector<Sample> samples;
};

TEST_F(SplashDirectorTest, TheBarFollowsTheLoadIsFullForASecondAndTheSplashGoesAfterThreeSeconds) {
    RegisterMenu(4);
    world->LoadScene(SplashDirector::kSplashScene);
    RunTo(0.9);
    EXPECT_FLOAT_EQ(bar->Value(), 0.f);
    RunTo(3.5);
    // Real progress in steps while loading, then the full bar.
    std::vector<float> seen;
    for (const Sample& s : samples) {
        if (seen.empty() || seen.back() != s.value) seen.push_back(s.value);
    }
    const std::vector<float> expected{0.f, 0.225f, 0.45f, 0.675f, 1.f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6f) << i;
    const double fullAt = FullAt();
    ASSERT_GT(fullAt, 1.0);
    EXPECT_NEAR(MenuProbe::awakeAt, fullAt + 1.0, 0.04);
    RunTo(6.0);
    EXPECT_EQ(world->FindScene(SplashDirector::kSplashScene), 0);
    EXPECT_NE(GameManager::instance, nullptr); // kept across the unloading
    EXPECT_EQ(world->Find("SplashCanvas"), nullptr);
    EXPECT_NE(world->Find("MenuPart"), nullptr);
}

TEST_F(SplashDirectorTest, ALoadDoneWithinTheFirstCheckFrameStillShowsAFullBarForASecondAndTheSplashLastsThreeSeconds) {
    RegisterMenu(1);
    world->LoadScene(SplashDirector::kSplashScene);
    double lastShown = 0.0;
    while (Now() < 5.0) {
        driver.Step();
        if (world->FindScene(SplashDirector::kSplashScene) == 0) continue;
        samples.push_back({Now(), bar->Value()});
        if (SplashShown()) lastShown = Now();
    }
    const double fullAt = FullAt();
    EXPECT_LE(fullAt, 1.0 + 2.5 / 60.0);
    EXPECT_NEAR(MenuProbe::awakeAt, fullAt + 1.0, 0.04);
    for (const Sample& s : samples) {
        if (s.at >= fullAt) {
            ASSERT_FLOAT_EQ(s.value, 1.f) << s.at;
        }
    }
    // Game-time waits count on the fixed steps: the end may come one step sooner, seen a frame before.
    EXPECT_GE(lastShown, 3.0 - 0.02 - 1.0 / 60.0 - 1e-6);
    EXPECT_EQ(world->FindScene(SplashDirector::kSplashScene), 0);
}

TEST_F(SplashDirectorTest, TheCanvasMatchesHeightOnNormalScreensAndWidthOnTallOnesAgainAfterASecond) {
    RegisterMenu(1);
    Engine::Screen::Set(1080, 2340);
    world->LoadScene(SplashDirector::kSplashScene);
    driver.Step();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.f);
    Engine::Screen::Set(1080, 1920); // the screen settles after start
    RunTo(1.05);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.f);
}

TEST_F(SplashDirectorTest, AMenuSceneThatCannotLoadLeavesTheSplashOnScreen) {
    world->LoadScene(SplashDirector::kSplashScene);
    RunTo(8.0);
    EXPECT_TRUE(SplashShown());
    EXPECT_FLOAT_EQ(bar->Value(), 0.f);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "1 - Menu"));
}

} // namespace
