#pragma once
// ---------------------------------------------------------------------------
// KartBadges: one round badge with a kart for each skin, for the game's
// sprite atlas (the HUD's ranking, the results).
//
// Sprite names: Kart_Red, Kart_Blue, Kart_Green, Kart_Yellow, Kart_Purple,
// Kart_Orange, Kart_Pink, Kart_Teal. Each skin also has its own pattern
// (stripes, dots, chevrons, checks, stars, flames, hearts, waves), so players
// who cannot tell the colours apart still can tell the karts.
// ---------------------------------------------------------------------------
#include <vector>

#include "engine/ui/AtlasPacker.h"

namespace Scrumble::Game::Bunzo {

class KartBadges {
public:
    // Appends the badges in the order above.
    static void AddTo(std::vector<Engine::AtlasPacker::Drawing>& drawings);
};

} // namespace Scrumble::Game::Bunzo
