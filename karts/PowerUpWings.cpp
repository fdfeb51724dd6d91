/*
 * Polls the kart on the Karts tick while enabled and turns its power-up state into wing visibility
 * and wing angles. Show acts only when the state changes, and each change restarts the clock that
 * DoUpdate runs the flap from.
 */
#include "karts/PowerUpWings.h"

#include <cmath>

#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "karts/BunzoController.h"

namespace Scrumble::Game::Bunzo {

void PowerUpWings::OnEnable() { GameTick::Register(TickPhase::Karts, this, &PowerUpWings::DoUpdate); }

void PowerUpWings::OnDisable() { GameTick::Unregister(TickPhase::Karts, this, &PowerUpWings::DoUpdate); }

void PowerUpWings::DoUpdate() {
    const PlayerPowerUps& powerUp = controller->CurrentPowerUp();
    const bool jumping = powerUp.isActive && powerUp.powerUpType == Structs::PowerUpType::Jump;
    Show(jumping);
    if (!jumping) return;
    _time += Engine::Time::DeltaTime();
    // A sine through three flaps a second: 1/12 s after spreading it peaks at 28 degrees.
    const float flap = kFlapDegrees * std::sin(_time * kFlapsPerSecond * 6.2831853f);
    const glm::vec3 forward{0.f, 0.f, 1.f};
    leftWing->SetLocalRotation(glm::angleAxis(glm::radians(-flap), forward));
    rightWing->SetLocalRotation(glm::angleAxis(glm::radians(flap), forward));
}

void PowerUpWings::Show(bool spread) {
    // Without this early return the clock would restart every tick and the flap would never
    // advance.
    if (spread == _spread) return;
    _spread = spread;
    _time = 0.f;
    leftWing->gameObject()->SetActive(spread);
    rightWing->gameObject()->SetActive(spread);
}

void PowerUpWings::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(controller);
    map.Remap(leftWing);
    map.Remap(rightWing);
}

} // namespace Scrumble::Game::Bunzo
