#pragma once
// ---------------------------------------------------------------------------
// IPowerUpHud: where the player's kart shows its power-up — the held type on
// every change, the remaining fraction while one runs. The in-game screen
// (ui/PanelGame) implements it; `current` finds the HUD of the interface under
// way, and is set by the interface when it starts (null until then: the kart
// shows nothing).
// ---------------------------------------------------------------------------
#include "core/Structs.h"

namespace Scrumble::Game::Bunzo {

class IPowerUpHud {
public:
    static inline IPowerUpHud* (*current)() = nullptr;

    virtual void SetPowerUpButton(Structs::PowerUpType powerUpType) = 0;
    virtual void UpdatePowerUp(float fillAmount) = 0;

protected:
    ~IPowerUpHud() = default;
};

} // namespace Scrumble::Game::Bunzo
