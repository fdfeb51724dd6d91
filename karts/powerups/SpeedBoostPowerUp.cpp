/*
 * Start and End are a matched pair over the same two effects, so a boost that skips End leaves the
 * trail emitting.
 */
#include "karts/powerups/SpeedBoostPowerUp.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "karts/BunzoController.h"

namespace Scrumble::Game::Bunzo {

void SpeedBoostPowerUp::Start(BunzoController& kart) const {
    kart.speedBoostVFX->Play();
    kart.speedBoostTrail->emitting = true;
}

void SpeedBoostPowerUp::End(BunzoController& kart) const {
    kart.speedBoostVFX->Stop();
    kart.speedBoostTrail->emitting = false;
}

} // namespace Scrumble::Game::Bunzo
