#pragma once
// ---------------------------------------------------------------------------
// ProjectilePowerUp: fires a projectile from ahead of the kart along the
// model's heading; the projectile lives on by itself.
// ---------------------------------------------------------------------------
#include "karts/KartPowerUp.h"

namespace Scrumble::Game::Bunzo {

class ProjectilePowerUp final : public KartPowerUp {
public:
    void Start(BunzoController& kart) const override;
};

} // namespace Scrumble::Game::Bunzo
