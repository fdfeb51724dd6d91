#pragma once
// ---------------------------------------------------------------------------
// SpeedBoostPowerUp: a burst of pace for the power-up's time. The drive itself
// is the kart's (grounded, it holds the boosted speed every step); this
// switches the flames and the trail on and off.
// ---------------------------------------------------------------------------
#include "karts/KartPowerUp.h"

namespace Scrumble::Game::Bunzo {

class SpeedBoostPowerUp final : public KartPowerUp {
public:
    void Start(BunzoController& kart) const override;
    void End(BunzoController& kart) const override;
};

} // namespace Scrumble::Game::Bunzo
