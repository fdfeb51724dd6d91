#include "core/MatchAward.h"

namespace Scrumble::Game {

MatchAward MatchAward::For(const MatchOutcome& outcome, const ProgressionParams& params) {
    MatchAward award;
    award.aimsMet[0] = outcome.won;
    award.aimsMet[1] = outcome.shovesOff >= params.starShoves;
    award.aimsMet[2] = outcome.won && outcome.floorLeft >= params.starFloorLeft;
    // A loss earns no star, however many karts went in first: the stars are a win's grades.
    if (outcome.won) {
        for (const bool met : award.aimsMet) award.stars += met ? 1 : 0;
    }
    award.placeCoins = params.CoinsForPlace(outcome.place);
    award.shoveCoins = params.coinsPerShove * (outcome.shovesOff > 0 ? outcome.shovesOff : 0);
    return award;
}

} // namespace Scrumble::Game
