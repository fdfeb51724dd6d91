#include "ui/MenuDirector.h"

#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "core/GameManager.h"
#include "engine/ui/CanvasScaler.h"
#include "scenery/Podium.h"
#include "ui/PanelTutorial.h"
#include "ui/PanelCinematic.h"
#include "ui/PanelFade.h"
#include "ui/PanelGame.h"
#include "ui/PanelMenu.h"
#include "ui/PanelNotifications.h"

namespace Scrumble::Game::UI {

namespace {
// The player's kart shows its power-up on the HUD of the director in charge.
Bunzo::IPowerUpHud* CurrentHud() { return MenuDirector::instance ? MenuDirector::instance->panelGame : nullptr; }

void SetMenuState() {
    if (MatchState::current) MatchState::current->SetGameState(Structs::GameState::Menu);
}
} // namespace

void MenuDirector::Awake() {
    // A second director keeps the first as instance but still sets up its own panels.
    if (!instance) instance = this;
    Bunzo::IPowerUpHud::current = &CurrentHud;
    Podium::returnHome = [] {
        if (instance) instance->ReturnHome();
    };
    if (panelMenu) {
        panelMenu->Setup();
        panelMenu->Show(0.f);
    }
    if (panelGame) panelGame->Hide();
    if (panelTutorial) panelTutorial->Hide();
    if (canvasScaler) {
        const bool normalRatio = !GameManager::instance || GameManager::instance->isNormalRatio;
        canvasScaler->matchWidthOrHeight = normalRatio ? 1.f : 0.f;
    }
}

void MenuDirector::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuDirector::StartGame() {
    if (panelMenu) panelMenu->Hide();
    if (panelGame) panelGame->Show(0.f);
    if (panelCinematic) panelCinematic->Hide();
}

void MenuDirector::CountDown() {
    if (panelMenu) panelMenu->Hide();
    if (panelTutorial) panelTutorial->Hide();
    if (panelCinematic) panelCinematic->Hide();
    if (panelGame) panelGame->IntroCountDown();
}

void MenuDirector::Cinematic(bool win) {
    SetMenuState();
    if (panelCinematic) panelCinematic->Setup(win);
    if (panelGame) panelGame->Hide();
}

void MenuDirector::ReturnHome() {
    SetMenuState();
    EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::ReturnHome));
    if (panelMenu) panelMenu->Show(0.f);
    if (panelGame) panelGame->Hide();
    if (panelCinematic) panelCinematic->Hide();
}

void MenuDirector::GameOver() {
    if (panelGame) panelGame->HideContainers();
}

void MenuDirector::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(canvasScaler);
    map.Remap(panelMenu);
    map.Remap(panelGame);
    map.Remap(panelCinematic);
    map.Remap(panelTutorial);
    map.Remap(panelNotifications);
    map.Remap(panelFade);
}

} // namespace Scrumble::Game::UI
