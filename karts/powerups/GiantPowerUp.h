#pragma once
// ---------------------------------------------------------------------------
// GiantPowerUp: the kart grows (model, solid sphere and trigger) and loses its
// bumper for the power-up's time; every kart it touches meanwhile is shoved
// away with pushForce times giantExtraPush.
// ---------------------------------------------------------------------------
#include "karts/KartPowerUp.h"

namespace Scrumble::Game::Bunzo {

class GiantPowerUp final : public KartPowerUp {
public:
    void Start(BunzoController& kart) const override;
    void End(BunzoController& kart) const override;
    void TouchKart(BunzoController& kart, BunzoController& other) const override;
};

} // namespace Scrumble::Game::Bunzo
