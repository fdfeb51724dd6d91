#pragma once
// ---------------------------------------------------------------------------
// TrampolinePowerUp: drops a trampoline on the floor behind the kart, upright
// on the tile's face and riding that tile; with no floor below the drop point
// the power-up is used up all the same.
// ---------------------------------------------------------------------------
#include "karts/KartPowerUp.h"

namespace Scrumble::Game::Bunzo {

class TrampolinePowerUp final : public KartPowerUp {
public:
    void Start(BunzoController& kart) const override;
};

} // namespace Scrumble::Game::Bunzo
