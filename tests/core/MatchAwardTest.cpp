// Stars and coins of a match: the star rules and the coin table over hand-made outcomes.
#include <gtest/gtest.h>

#include "core/MatchAward.h"

using namespace Scrumble::Game;

namespace {

// Small round numbers that keep the expected sums easy to check by hand. The first entry of
// coinsByPlace belongs to place 1.
ProgressionParams Rules() {
    ProgressionParams p;
    p.starShoves = 2;
    p.starFloorLeft = 0.5f;
    p.coinsByPlace = {25, 12, 6, 3};
    p.coinsPerShove = 5;
    p.skinPrices = {0, 150};
    return p;
}

TEST(MatchAwardTest, StarsAreAWinsGradesAndCoinsPayPlaceAndShoves) {
    struct Case {
        const char* what;
        bool won;
        int place, shoves;
        float floorLeft;
        int stars, coins;
        bool aimShoves, aimFloor;
    };
    // Coins are the place's pay plus 5 for each shove: a win with three shoves gives 25 + 15 = 40,
    // second place with two gives 12 + 10 = 22. That loss meets the shove aim but earns no star,
    // and its 0.9 of floor doesn't meet the floor aim, which needs a win.
    const Case cases[] = {
        {"a bare win late in the match", true, 1, 0, 0.2f, 1, 25, false, false},
        {"a win with two shoves", true, 1, 2, 0.3f, 2, 35, true, false},
        {"a quick win without shoves", true, 1, 1, 0.6f, 2, 30, false, true},
        {"a quick win with three shoves", true, 1, 3, 0.5f, 3, 40, true, true},  // the floor share is inclusive
        {"just short of half the floor", true, 1, 2, 0.49f, 2, 35, true, false},
        {"a loss with shoves earns no star", false, 2, 2, 0.9f, 0, 22, true, false},
        {"last place", false, 4, 0, 1.f, 0, 3, false, false},
        {"a place past the table pays its last entry", false, 6, 0, 1.f, 0, 3, false, false},
    };
    const ProgressionParams rules = Rules();
    for (const Case& c : cases) {
        MatchOutcome outcome;
        outcome.level = 3;
        outcome.won = c.won;
        outcome.place = c.place;
        outcome.shovesOff = c.shoves;
        outcome.floorLeft = c.floorLeft;
        const MatchAward award = MatchAward::For(outcome, rules);
        EXPECT_EQ(award.stars, c.stars) << c.what;
        EXPECT_EQ(award.Coins(), c.coins) << c.what;
        // The aims stand in the order win, shoves, floor, the same order StarRuleText numbers them
        // in.
        EXPECT_EQ(award.aimsMet[0], c.won) << c.what;
        EXPECT_EQ(award.aimsMet[1], c.aimShoves) << c.what;
        EXPECT_EQ(award.aimsMet[2], c.aimFloor) << c.what;
        EXPECT_EQ(award.placeCoins + award.shoveCoins, award.Coins()) << c.what;
    }
}

// The wording follows the values: a count of 1 reads as "a kart" and a share of 0.5 as "half",
// while 0.4 is written as 40%.
TEST(MatchAwardTest, TheAimsReadAsTheirNumbersSay) {
    ProgressionParams rules = Rules();
    EXPECT_EQ(rules.StarRuleText(0), "Win the match");
    EXPECT_EQ(rules.StarRuleText(1), "Shove 2 karts in yourself");
    EXPECT_EQ(rules.StarRuleText(2), "Win with half the floor left");
    rules.starShoves = 1;
    rules.starFloorLeft = 0.4f;
    EXPECT_EQ(rules.StarRuleText(1), "Shove a kart in yourself");
    EXPECT_EQ(rules.StarRuleText(2), "Win with 40% of the floor left");
}

} // namespace
