/*
 * Asks the shared manager for a projectile, then sets it flying. Without a manager nothing is
 * fired and no effect plays.
 */
#include "karts/powerups/ProjectilePowerUp.h"

#include "engine/effects/ParticleSystem.h"
#include "karts/BunzoController.h"
#include "karts/KartPowerUps.h"
#include "powerups/PowerUpManager.h"
#include "powerups/Projectile.h"

namespace Scrumble::Game::Bunzo {

void ProjectilePowerUp::Start(BunzoController& kart) const {
    PowerUpManager* manager = KartPowerUps::Manager();
    if (!manager) return;
    const Engine::Transform& at = kart.transform();
    const glm::vec3 place = at.Position() + at.Forward() * BunzoController::kProjectileAhead;
    Projectile* projectile = manager->PlayProjectile(place, at.Rotation());
    // The spawn place follows the kart's transform but the flight follows the model's, and the two
    // can face differently.
    projectile->Setup(kart.vehicleModel->Forward());
    kart.shootVFX->Play();
}

} // namespace Scrumble::Game::Bunzo
