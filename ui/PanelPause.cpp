#include "ui/PanelPause.h"

#include "camera/CameraManager.h"
#include "camera/CinematicStage.h"
#include "core/MatchState.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuDirector.h"
#include "ui/PanelFade.h"

namespace Scrumble::Game::UI {

namespace {
bool MatchUnderWay() {
    if (!MatchState::current) return false;
    const Structs::GameState state = MatchState::current->GameState();
    return state == Structs::GameState::CountDown || state == Structs::GameState::Game ||
           state == Structs::GameState::Tutorial;
}

void Fade(float duration, std::function<void()> action) {
    if (MenuDirector::instance && MenuDirector::instance->panelFade) {
        MenuDirector::instance->panelFade->DoFade(duration, std::move(action));
    } else {
        action();
    }
}
} // namespace

void PanelPause::Open() {
    if (isShowing || !MatchUnderWay()) return;
    Show(0.f);
    GameManager* manager = GameManager::instance;
    if (manager && !manager->isPaused) {
        manager->DoPause();
        _holdsTime = true;
    }
}

void PanelPause::ReleaseTime() {
    if (!_holdsTime) return;
    _holdsTime = false;
    GameManager* manager = GameManager::instance;
    if (manager && manager->isPaused) manager->DoPause();
}

void PanelPause::Hide(bool obligue, float delay) {
    ReleaseTime();
    PanelTransitions::Hide(obligue, delay);
}

void PanelPause::OnDisable() { ReleaseTime(); }

void PanelPause::Resume() { Hide(); }

void PanelPause::RetryLevel() {
    Fade(0.5f, [self = Engine::Ref<PanelPause>(this)] {
        IMatchFlow::RequestRepeatLevel();
        if (self) self->Hide();
    });
}

void PanelPause::ReturnHome() {
    Fade(0.5f, [self = Engine::Ref<PanelPause>(this)] {
        if (MatchState* director = MatchState::current) {
            if (director->cameraManager) director->cameraManager->ChangeCamera(CameraManager::CameraState::Menu);
            if (director->cinematicStage) director->cinematicStage->ChangeCinematic(CinematicStage::CinematicState::Intro);
        }
        if (MenuDirector::instance) MenuDirector::instance->ReturnHome();
        if (self) self->Hide();
    });
}

} // namespace Scrumble::Game::UI
