/*
 * Builds the start-up scene in two registered steps, the application manager and then the splash
 * canvas. The canvas step makes the panel with its backdrop, logo and progress bar, then hands
 * panel and scaler to the SplashDirector on the same root object.
 */
#include "main/SplashScene.h"

#include "core/GameManager.h"
#include "flow/SplashDirector.h"
#include "engine/GameObject.h"
#include "engine/SceneLoading.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/PanelSplash.h"
#include "ui/UiFactory.h"
#include "ui/widgets/FlexibleUIData.h"

namespace Scrumble {

namespace {
using namespace Scrumble::Game;
using UI::UiFactory;
using Layout = UiFactory::Layout;
using Type = UI::PanelTransitions::TypeTransitions;

constexpr float kSplashFade = 0.5f; // the splash director waits this long for the hide

// A bar the player cannot drag: a rounded track and a fill that grows from the left.
Engine::Slider* BuildProgressBar(const UiFactory& ui, Engine::Transform* parent) {
    // The track is navy at 60 percent brightness with its alpha unchanged, which sets it apart
    // from the plain navy backdrop behind it.
    Engine::Image* track = ui.Picture(parent, "ProgressBar", Layout::At({0.5f, 0.22f}, {0.f, 0.f}, {760.f, 56.f}),
                                      "Panel", UiFactory::kNavy * glm::vec4(0.6f, 0.6f, 0.6f, 1.f),
                                      Engine::ImageType::Sliced);
    auto* bar = track->gameObject()->AddComponent<Engine::Slider>();
    bar->interactable = false;
    bar->minValue = 0.f;
    bar->maxValue = 1.f;
    // The fill hangs under this inner area rather than under the track, so its layout is relative
    // to the area and keeps clear of the track's rounded edge.
    Engine::RectTransform* area = ui.Node(&track->transform(), "FillArea", Layout::Fill({8.f, 8.f, 8.f, 8.f}));
    Engine::Image* fill = ui.Picture(&area->transform(), "Fill", Layout::Fill(), "White", UiFactory::kGold);
    bar->fillRect = fill->gameObject()->GetComponent<Engine::RectTransform>();
    bar->SetValueWithoutNotify(0.f);
    return bar;
}

void BuildSplashCanvas() {
    Engine::GameObject* root = Engine::GameObject::Create("SplashCanvas");
    root->AddComponent<Engine::Canvas>()->sortOrder = 10; // over the menu while both are alive
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    // Sizes below are in units of this resolution: on a screen of 1080 by 1920 the bar is 760 of
    // 1080 wide.
    scaler->referenceResolution = {1080.f, 1920.f};

    const UiFactory ui(FlexibleUIData::Shared());
    // No transition for showing and a fade for hiding. The fade uses the constant that matches the
    // director's wait, so change the time there and not here.
    auto* panel = ui.Panel<UI::PanelSplash>(&root->transform(), "PanelSplash", Type::None, Type::Fade, kSplashFade);
    Engine::Transform* screen = &panel->transform();
    // Covers the whole screen and takes presses, so they land here and not on the menu canvas
    // below.
    ui.Picture(screen, "Backdrop", Layout::Fill(), "White", UiFactory::kNavy)->raycastTarget = true;
    ui.Picture(screen, "Logo", Layout::At({0.5f, 0.6f}, {0.f, 0.f}, {920.f, 402.f}), "Logo");
    panel->progressBar = BuildProgressBar(ui, screen);

    // The two fields are filled only after AddComponent returns, so anything the director did
    // during that call would find them unset.
    auto* director = root->AddComponent<SplashDirector>();
    director->canvasScaler = scaler;
    director->panelSplash = panel;
}
} // namespace

void RegisterSplashScene() {
    Engine::SceneLoading::Register(SplashDirector::kSplashScene, [](Engine::SceneLoading::Steps& steps) {
        steps.Add("application manager", [] { Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); });
        steps.Add("splash screen", BuildSplashCanvas);
    });
}

} // namespace Scrumble
