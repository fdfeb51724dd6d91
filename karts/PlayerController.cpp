#include "karts/PlayerController.h"

#include <cmath>

#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/platform/Input.h"

namespace Scrumble::Game::Bunzo {

void PlayerController::OnEnable() {
    BunzoController::OnEnable();
    EventsManager::OnPress.Subscribe(this, &PlayerController::OnPress);
    EventsManager::OnDrag.Subscribe(this, &PlayerController::OnDrag);
    EventsManager::OnRelease.Subscribe(this, &PlayerController::OnRelease);
}

void PlayerController::OnDisable() {
    BunzoController::OnDisable();
    EventsManager::OnPress.Unsubscribe(this, &PlayerController::OnPress);
    EventsManager::OnDrag.Unsubscribe(this, &PlayerController::OnDrag);
    EventsManager::OnRelease.Unsubscribe(this, &PlayerController::OnRelease);
}

std::int32_t PlayerController::DirectionFromScreenX(float x) {
    // Pointer positions are screen pixels, so the middle is half the screen's pixel width.
    const float half = 0.5f * static_cast<float>(Engine::Screen::Width());
    return x > half ? 1 : -1;
}

void PlayerController::OnPress(const PointerEventData& pressData) {
    if (!CanMove()) return;
    _screenInput = true;
    _currentClick = pressData.pressPosition;
    SetInput({DirectionFromScreenX(_currentClick.x), input.usePowerUp});
}

void PlayerController::OnDrag(const PointerEventData& dragData) {
    if (!CanMove()) return;
    _currentClick = dragData.position;
    SetInput({DirectionFromScreenX(_currentClick.x), input.usePowerUp});
}

void PlayerController::OnRelease(const PointerEventData& /*releaseData*/) {
    if (!CanMove()) return;
    _screenInput = false;
    SetInput({0, input.usePowerUp});
}

void PlayerController::OnTapPowerUp() { SetInput({input.direction, true}); }

void PlayerController::DoUpdate() {
    if (!_screenInput) {
        const auto direction = static_cast<std::int32_t>(std::trunc(Engine::Input::GetAxisRaw("Horizontal")));
        const bool usePowerUp = input.usePowerUp || Engine::Input::GetKey(Engine::Key::Space);
        SetInput({direction, usePowerUp});
    }
    BunzoController::DoUpdate();
}

void PlayerController::Setup(Engine::Transform* initialPosition) {
    BunzoController::Setup(initialPosition);
    GetPowerUp(Structs::PowerUpType::None);
    // Level 0 is the tutorial, where the label never shows.
    playerName->SetActive(MatchState::current && !MatchState::current->IsTutorialLevel());
    // A second Setup within the label's time gives it its full 7 seconds again.
    CancelInvokes();
    Invoke([this] { DisableName(); }, kNameLabelSeconds);
}

void PlayerController::DisableName() { playerName->SetActive(false); }

void PlayerController::GetPowerUp(Structs::PowerUpType powerUpType) {
    BunzoController::GetPowerUp(powerUpType);
    ShowPowerUpButton(currentPowerUp.powerUpType);
}

void PlayerController::CheckPowerUps() {
    BunzoController::CheckPowerUps();
    if (currentPowerUp.isActive && currentPowerUp.powerUpType != Structs::PowerUpType::None) {
        const float duration = Params().GetPowerUpAttributes(currentPowerUp.powerUpType).duration;
        ShowPowerUpFill(currentPowerUp.timeRemaining / duration);
    }
}

IPowerUpHud* PlayerController::Hud() { return IPowerUpHud::current ? IPowerUpHud::current() : nullptr; }

void PlayerController::ShowPowerUpButton(Structs::PowerUpType powerUpType) {
    if (IPowerUpHud* hud = Hud()) hud->SetPowerUpButton(powerUpType);
}

void PlayerController::ShowPowerUpFill(float fillAmount) {
    if (IPowerUpHud* hud = Hud()) hud->UpdatePowerUp(fillAmount);
}

void PlayerController::RemapReferences(const Engine::CloneMap& map) {
    BunzoController::RemapReferences(map);
    map.Remap(playerName);
}

} // namespace Scrumble::Game::Bunzo
