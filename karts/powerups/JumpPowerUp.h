#pragma once
// ---------------------------------------------------------------------------
// JumpPowerUp: the kart's sphere rises by jumpHeight and hovers with no
// gravity for the power-up's time (the kart adds no extra gravity either
// while Jump runs), wings and a ground shadow showing; then it drops.
// ---------------------------------------------------------------------------
#include "karts/KartPowerUp.h"

namespace Scrumble::Game::Bunzo {

class JumpPowerUp final : public KartPowerUp {
public:
    void Start(BunzoController& kart) const override;
    void End(BunzoController& kart) const override;
};

} // namespace Scrumble::Game::Bunzo
