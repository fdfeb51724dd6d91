#include "karts/PlayerController.h"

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
    // Mirrors the subscriptions in OnEnable one for one; a handler left out here would stay
    // registered while the kart is disabled.
    EventsManager::OnPress.Unsubscribe(this, &PlayerController::OnPress);
    EventsManager::OnDrag.Unsubscribe(this, &PlayerController::OnDrag);
    EventsManager::OnRelease.Unsubscribe(this, &PlayerController::OnRelease);
}

std::int32_t PlayerController::DirectionFromScreenX(float x) {
    // Pointer positions are screen pixels, so the middle is half the screen's pixel width.
    const float half = 0.5f * static_cast<float>(Engine::Screen::Width());
    // With a width of 1080, x = 540 gives -1 and x = 541 gives 1; 0 is never returned.
    return x > half ? 1 : -1;
}

// The finger's state is followed whatever the match state: a finger put down during the count-down
// steers the moment the kart may move, and a release is always seen, so no touch outlives its finger.
// The kart's input is only written while it may move, so nothing steers or dashes meanwhile.
void PlayerController::OnPress(const PointerEventData& pressData) {
    _screenInput = true;
    _currentClick = pressData.pressPosition;
    if (CanMove()) ApplyHeldInput();
}

void PlayerController::OnDrag(const PointerEventData& dragData) {
    // A drag is a finger that is down, even if its press came before the last set-up.
    _screenInput = true;
    _currentClick = dragData.position;
    if (CanMove()) ApplyHeldInput();
}

void PlayerController::OnRelease(const PointerEventData& /*releaseData*/) {
    _screenInput = false;
    if (CanMove()) ApplyHeldInput();
}

// Keeps the current direction, so a tap in mid-turn does not straighten the kart.
void PlayerController::OnTapPowerUp() { SetInput({input.direction, true}); }

void PlayerController::ApplyHeldInput() {
    const float direction =
        _screenInput ? static_cast<float>(DirectionFromScreenX(_currentClick.x)) : Engine::Input::Steering();
    const bool usePowerUp = input.usePowerUp || Engine::Input::GetKey(Engine::Key::Space) ||
                            Engine::Input::GetButton(Engine::GamepadButton::A);
    SetInput({direction, usePowerUp});
}

void PlayerController::DoUpdate() {
    if (CanMove()) ApplyHeldInput();
    BunzoController::DoUpdate();
}

void PlayerController::Setup(Engine::Transform* initialPosition) {
    BunzoController::Setup(initialPosition);
    // A new match starts with no finger held, whatever the last one left.
    _screenInput = false;
    _currentClick = glm::vec2(0.f);
    GetPowerUp(Structs::PowerUpType::None);
    // The label never shows in the tutorial.
    playerName->SetActive(MatchState::current && !MatchState::current->IsTutorialLevel());
    // A second Setup within the label's time gives it its full 7 seconds again.
    CancelInvokes();
    Invoke([this] { DisableName(); }, kNameLabelSeconds);
}

void PlayerController::DisableName() { playerName->SetActive(false); }

void PlayerController::GetPowerUp(Structs::PowerUpType powerUpType) {
    BunzoController::GetPowerUp(powerUpType);
    // Reads the type back from the kart instead of using the argument, so the button matches what
    // the base call left held.
    ShowPowerUpButton(currentPowerUp.powerUpType);
}

void PlayerController::CheckPowerUps() {
    BunzoController::CheckPowerUps();
    if (currentPowerUp.isActive && currentPowerUp.powerUpType != Structs::PowerUpType::None) {
        const float duration = Params().GetPowerUpAttributes(currentPowerUp.powerUpType).duration;
        // With 2 seconds left of a 5-second power-up the fill is 0.4.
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
