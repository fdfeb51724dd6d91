#pragma once
// ---------------------------------------------------------------------------
// ProgressionParams: what a match earns and what coins buy, loaded from the
// tuning asset "Progression".
//
// A win earns one star, and one more for each of two aims a player can read
// on the results panel and go for: shoving at least `starShoves` karts into
// the water yourself, and winning while at least `starFloorLeft` of the
// arena's tiles still stand. A loss earns none. Coins come by the place the
// player's kart finished in (`coinsByPlace`, first place first) and
// `coinsPerShove` for each kart the player's own shove put in the water.
// `skinPrices` is index-aligned with GameplayParams' playersSkins; the first
// skin is every player's from the start and costs nothing.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace Scrumble::Game {

class ProgressionParams {
public:
    static constexpr std::int32_t kStarsPerLevel = 3;

    std::int32_t starShoves = 2;
    float starFloorLeft = 0.5f;
    std::vector<std::int32_t> coinsByPlace;
    std::int32_t coinsPerShove = 0;
    std::vector<std::int32_t> skinPrices;

    // The aim of each star as the results panel words it, first star first.
    std::string StarRuleText(std::int32_t star) const;
    // Coins for finishing in `place` (1 = last kart standing); a place past the table pays its last entry.
    std::int32_t CoinsForPlace(std::int32_t place) const;

    // Reads the asset; throws Engine::AssetError naming the file and the field of the first missing
    // or wrong value. `skinCount` is the number of playersSkins the prices must match.
    static ProgressionParams Load(std::size_t skinCount, const std::string& assetPath = "Progression");
};

} // namespace Scrumble::Game
