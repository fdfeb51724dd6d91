#pragma once
// ---------------------------------------------------------------------------
// MatchOutcome: what the player did in one finished match, as the match
// director sees it at the end — the facts stars and coins are paid for.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Scrumble::Game {

struct MatchOutcome {
    std::int32_t level = 0;     // the level played (never the tutorial's slot)
    bool won = false;           // the player's kart was the last one standing
    std::int32_t place = 0;     // 1 for a win; else one more than the karts still standing when it fell
    std::int32_t shovesOff = 0; // computer karts the player's own shove put in the water
    float floorLeft = 1.f;      // share of the arena's tiles still standing at the end, 0-1
};

} // namespace Scrumble::Game
