/*
 * Runs the start-up as one coroutine launched by Start, which paces the waits, polls the menu load
 * and finally removes its own component and scene. The bar and canvas helpers skip their work when
 * a reference is unset.
 */
#include "flow/SplashDirector.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/SceneLoadingOperation.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "ui/PanelSplash.h"

namespace Scrumble::Game {

namespace {
// Progress of a load that has built everything and waits for its activation.
constexpr float kLoadedProgress = 0.9f;
} // namespace

void SplashDirector::Start() {
    SetProgress(0.f);
    MatchCanvasToScreen();
    StartRoutine(LoadMenu());
}

Engine::Routine SplashDirector::LoadMenu() {
    co_await Engine::WaitSeconds(1.f);
    if (GameManager::instance) GameManager::instance->UpdateRatio();
    // Matched again because UpdateRatio runs after Start's own call, so the flag read there may be
    // out of date.
    MatchCanvasToScreen();
    // Kept as a local because the final unload comes after this component has been destroyed.
    Engine::World& world = gameObject()->GetWorld();
    const std::shared_ptr<Engine::SceneLoadingOperation> load = world.LoadSceneAsync(kMenuScene);
    load->allowSceneActivation = false;
    // With activation held back the load stops short of done, so reaching 0.9 must also end the
    // loop.
    while (!load->IsDone() && load->Progress() < kLoadedProgress) {
        SetProgress(load->Progress());
        co_await Engine::WaitFrame();
    }
    SetProgress(kFullBar);
    co_await Engine::WaitSeconds(1.f);
    load->allowSceneActivation = true;
    co_await Engine::WaitSeconds(0.5f);
    if (panelSplash) panelSplash->Hide();
    co_await Engine::WaitSeconds(0.5f);
    Engine::GameObject::Destroy(this);
    world.UnloadSceneAsync(kSplashScene);
}

void SplashDirector::MatchCanvasToScreen() {
    if (!canvasScaler) return;
    // Without a manager the screen counts as normal and the canvas matches height.
    const bool normalRatio = !GameManager::instance || GameManager::instance->isNormalRatio;
    canvasScaler->matchWidthOrHeight = normalRatio ? 1.f : 0.f;
}

void SplashDirector::SetProgress(float value) {
    if (panelSplash && panelSplash->progressBar) panelSplash->progressBar->SetValue(value);
}

void SplashDirector::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(canvasScaler);
    map.Remap(panelSplash);
}

} // namespace Scrumble::Game
