/*
 * Opens the pause panel during a match and ties the game's stopped time to it. Open stops the time
 * and records that in _holdsTime; Hide and OnDisable both go through ReleaseTime, which gives it
 * back at most once.
 */
#include "ui/PanelPause.h"

#include "camera/CameraManager.h"
#include "camera/CinematicStage.h"
#include "core/MatchState.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuDirector.h"

namespace Scrumble::Game::UI {

namespace {
bool MatchUnderWay() {
    if (!MatchState::current) return false;
    const Structs::GameState state = MatchState::current->GameState();
    return state == Structs::GameState::CountDown || state == Structs::GameState::Game ||
           state == Structs::GameState::Tutorial;
}

} // namespace

void PanelPause::Open() {
    if (isShowing || !MatchUnderWay()) return;
    Show(0.f);
    GameManager* manager = GameManager::instance;
    // If the game is already paused, the panel still shows but does not claim the pause, so hiding
    // it later leaves that pause alone.
    if (manager && !manager->isPaused) {
        manager->DoPause();
        _holdsTime = true;
    }
}

void PanelPause::ReleaseTime() {
    if (!_holdsTime) return;
    // Cleared before DoPause, so a second release, such as OnDisable after Hide, returns at once.
    _holdsTime = false;
    GameManager* manager = GameManager::instance;
    // DoPause is the same call that stopped the time, hence the isPaused test: it is called here
    // only while the game is still paused.
    if (manager && manager->isPaused) manager->DoPause();
}

void PanelPause::Hide(bool obligue, float delay) {
    ReleaseTime();
    PanelTransitions::Hide(obligue, delay);
}

void PanelPause::OnDisable() { ReleaseTime(); }

void PanelPause::Resume() { Hide(); }

void PanelPause::RetryLevel() {
    // The request runs first and the panel hides after it, so the time is held until the request
    // has been made.
    FadeThenHide(0.5f, [] { IMatchFlow::RequestRepeatLevel(); });
}

void PanelPause::ReturnHome() {
    FadeThenHide(0.5f, [] {
        if (MatchState* director = MatchState::current) {
            if (director->cameraManager) director->cameraManager->ChangeCamera(CameraManager::CameraState::Menu);
            if (director->cinematicStage) director->cinematicStage->ChangeCinematic(CinematicStage::CinematicState::Intro);
        }
        if (MenuDirector::instance) MenuDirector::instance->ReturnHome();
    });
}

} // namespace Scrumble::Game::UI
