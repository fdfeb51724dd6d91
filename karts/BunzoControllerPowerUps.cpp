// The power-up slots of a kart: holding, requesting and timing a power-up. What each type does
// while it runs (and undoes when it ends) goes into UsePowerUp and EndPowerUp.
#include "karts/BunzoController.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace Scrumble::Game::Bunzo {

void BunzoController::GetPowerUp(Structs::PowerUpType powerUpType) {
    if (powerUpType == Structs::PowerUpType::Random) {
        powerUpType = static_cast<Structs::PowerUpType>(Engine::Random::Global().Range(1, 6));
    }
    currentPowerUp.powerUpType = powerUpType;
}

void BunzoController::CheckPowerUps() {
    if (input.usePowerUp) {
        UsePowerUp();
        input.usePowerUp = false;
    }
    if (!currentPowerUp.isActive) return;
    currentPowerUp.timeRemaining -= Engine::Time::DeltaTime();
    if (currentPowerUp.timeRemaining <= 0.f) {
        EndPowerUp(currentPowerUp.powerUpType);
        currentPowerUp.Desactivate();
        GetPowerUp(Structs::PowerUpType::None);
    }
}

void BunzoController::UsePowerUp() {
    // Power-ups are not started yet: a request is consumed without effect.
}

void BunzoController::EndPowerUp(Structs::PowerUpType /*powerUpType*/) {}

} // namespace Scrumble::Game::Bunzo
