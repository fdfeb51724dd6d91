#pragma once
// ---------------------------------------------------------------------------
// MatchAward: the stars and coins one match earns under ProgressionParams'
// rules — which aims were met, and the coins by where they came from, so the
// results panel can show each part.
// ---------------------------------------------------------------------------
#include <array>
#include <cstdint>

#include "core/MatchOutcome.h"
#include "core/ProgressionParams.h"

namespace Scrumble::Game {

struct MatchAward {
    std::int32_t stars = 0;
    // Whether each star's aim was met (win, shoves, floor left); only a win turns them into stars.
    std::array<bool, ProgressionParams::kStarsPerLevel> aimsMet{};
    std::int32_t placeCoins = 0;
    std::int32_t shoveCoins = 0;

    std::int32_t Coins() const { return placeCoins + shoveCoins; }

    static MatchAward For(const MatchOutcome& outcome, const ProgressionParams& params);
};

} // namespace Scrumble::Game
