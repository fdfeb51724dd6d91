/*
 * Starts and clears a power-up record; Activate needs powerUpType set first, because the countdown
 * length is looked up by that type.
 */
#include "karts/PlayerPowerUps.h"

#include "core/GameInfoManager.h"

namespace Scrumble::Game::Bunzo {

void PlayerPowerUps::Activate() {
    isActive = true;
    timeRemaining = GameInfoManager::instance->gameplayParams.GetPowerUpAttributes(powerUpType).duration;
}

void PlayerPowerUps::Desactivate() {
    isActive = false;
    timeRemaining = 0.f;
    powerUpType = Structs::PowerUpType::None;
}

} // namespace Scrumble::Game::Bunzo
