/*
 * Switches whole screens by showing one panel and hiding the others, with each panel reference
 * checked for null so a partly wired menu still works. Awake installs the hooks through which the
 * kart's HUD and the podium reach the director, then puts up the main menu. StartGame or CountDown
 * opens a match, GameOver and Cinematic close it, and ReturnHome leads back to the menu.
 */
#include "ui/MenuDirector.h"

#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "core/GameManager.h"
#include "core/GameTick.h"
#include "engine/ui/CanvasScaler.h"
#include "scenery/Podium.h"
#include "ui/IMatchFlow.h"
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
    // Captures nothing and reads `instance` when it is called, so the hook follows the registered
    // director and does nothing once that is gone.
    Podium::returnHome = [] {
        if (instance) instance->ReturnHome();
    };
    if (panelMenu) {
        panelMenu->Setup();
        panelMenu->Show(0.f);
    }
    if (panelGame) panelGame->Hide();
    if (panelTutorial) panelTutorial->Hide();
    // Run once here so the first layout is already right, before the first screen tick.
    MatchCanvasToScreen();
}

void MenuDirector::MatchCanvasToScreen() {
    if (!canvasScaler) return;
    const bool normalRatio = !GameManager::instance || GameManager::instance->isNormalRatio;
    // 1 matches the height, 0 the width. On a 1080 x 2400 screen, matching the 1920 reference
    // height would scale by 1.25 and leave only 864 units across; matching the width keeps all
    // 1080.
    canvasScaler->matchWidthOrHeight = normalRatio ? 1.f : 0.f;
}

void MenuDirector::OnEnable() { GameTick::Register(TickPhase::Screen, this, &MenuDirector::MatchCanvasToScreen); }

// Phase, object and method must be the same as in OnEnable for the entry to be found.
void MenuDirector::OnDisable() { GameTick::Unregister(TickPhase::Screen, this, &MenuDirector::MatchCanvasToScreen); }

void MenuDirector::OnDestroy() {
    // Destroying a second director must not unregister the first.
    if (instance == this) instance = nullptr;
}

// Unlike CountDown, this leaves the tutorial overlay as it is, because the tutorial's match starts
// here too.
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
    // Comes first so that the match's own work is stopped before the state and the panels change
    // under it.
    IMatchFlow::RequestLeaveMatch();
    SetMenuState();
    EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::ReturnHome));
    if (panelMenu) panelMenu->Show(0.f);
    if (panelGame) panelGame->Hide();
    if (panelCinematic) panelCinematic->Hide();
    // The match's overlays go with it: nothing of the tutorial stays over the menu.
    if (panelTutorial && panelTutorial->gameObject()->ActiveSelf()) panelTutorial->Hide(true);
    if (panelNotifications) panelNotifications->Clear();
}

void MenuDirector::GameOver() {
    if (panelGame) panelGame->HideContainers();
}

void MenuDirector::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(canvasScaler, panelMenu, panelGame, panelCinematic, panelTutorial, panelNotifications, panelFade);
}

// Without a fade panel the action has already run when this returns, so callers must not count on
// a delay.
void MenuDirector::FadeThen(float duration, std::function<void()> action) {
    if (instance && instance->panelFade) {
        instance->panelFade->DoFade(duration, std::move(action));
    } else if (action) {
        action();
    }
}

} // namespace Scrumble::Game::UI
