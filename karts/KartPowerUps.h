#pragma once
// ---------------------------------------------------------------------------
// KartPowerUps: the one list of what each power-up kind does to a kart
// (KartPowerUp). A new kind adds its class in karts/powerups/ and one row
// (and its include) in KartPowerUps.cpp; the kind itself is named in Structs
// (its enum value and one row of kPowerUpKindTable).
// ---------------------------------------------------------------------------
#include "core/Structs.h"

namespace Scrumble::Game {
class PowerUpManager;
}

namespace Scrumble::Game::Bunzo {

class KartPowerUp;

class KartPowerUps {
public:
    // The behaviour of a kind; null for None, Random and any kind without one.
    static const KartPowerUp* Of(Structs::PowerUpType type);
    // The manager of the match's projectiles and trampolines (the director's, else the
    // scene's); null when neither is there, and then nothing is fired or dropped.
    static PowerUpManager* Manager();
};

} // namespace Scrumble::Game::Bunzo
