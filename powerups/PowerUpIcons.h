#pragma once
// ---------------------------------------------------------------------------
// PowerUpIcons: the drawings of the HUD's power-up button, one per power-up,
// for the game's sprite atlas.
//
// Sprite names: PowerUp_None (an empty slot), PowerUp_SpeedBoost (lightning
// bolt), PowerUp_Giant (mushroom), PowerUp_Jump (spring), PowerUp_Projectile
// (ball with motion lines), PowerUp_Trampoline, PowerUp_Random (question box).
// A new power-up adds its drawing here, under "PowerUp_" and its name.
// ---------------------------------------------------------------------------
#include <vector>

#include "engine/ui/AtlasPacker.h"

namespace Scrumble::Game {

class PowerUpIcons {
public:
    // Appends the icons in the order above.
    static void AddTo(std::vector<Engine::AtlasPacker::Drawing>& drawings);
};

} // namespace Scrumble::Game
