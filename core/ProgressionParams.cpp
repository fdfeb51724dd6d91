/*
 * Loads and checks the tuning for stars, coins and skin prices, then answers questions about it.
 * Load builds the whole object or throws, so a caller never receives half-read values. The star
 * texts are worded from the same fields MatchAward::For grades by, so a changed tuning value
 * changes both together.
 */
#include "core/ProgressionParams.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/AssetReader.h"
#include "engine/Assets.h"

namespace Scrumble::Game {

namespace {
// A share of the floor as a player reads it: "half the floor", "a third of the floor", "40% of the floor".
std::string FloorShareInWords(float share) {
    if (std::abs(share - 0.5f) < 0.001f) return "half the floor";
    // The wider tolerance lets a rounded 0.33 or 0.34 still read as a third.
    if (std::abs(share - 1.f / 3.f) < 0.01f) return "a third of the floor";
    if (std::abs(share - 0.25f) < 0.001f) return "a quarter of the floor";
    return fmt::format("{:.0f}% of the floor", share * 100.f);
}
} // namespace

// The star index follows the order in which MatchAward::For fills aimsMet, so the two must change
// together.
std::string ProgressionParams::StarRuleText(std::int32_t star) const {
    switch (star) {
    case 0: return "Win the match";
    case 1: return starShoves == 1 ? "Shove a kart in yourself" : fmt::format("Shove {} karts in yourself", starShoves);
    case 2: return fmt::format("Win with {} left", FloorShareInWords(starFloorLeft));
    default: return "";
    }
}

std::int32_t ProgressionParams::CoinsForPlace(std::int32_t place) const {
    if (coinsByPlace.empty() || place < 1) return 0;
    // The empty check above keeps size() - 1 from wrapping round. With a table of 100, 60, 30,
    // place 2 pays 60 and place 5 is held to the last index and pays 30.
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(place - 1), coinsByPlace.size() - 1);
    return coinsByPlace[index];
}

ProgressionParams ProgressionParams::Load(std::size_t skinCount, const std::string& assetPath) {
    const nlohmann::ordered_json json = Engine::Assets::LoadJson(assetPath);
    const std::string file = Engine::Assets::PathOf(assetPath).string();
    const Engine::AssetReader r(file, json);

    ProgressionParams p;
    p.starShoves = r.Int("starShoves", 1, 7);
    p.starFloorLeft = r.Float("starFloorLeft", 0.05f, 0.95f);
    p.coinsByPlace = r.Ints("coinsByPlace", 0, 10000);
    r.RequireCount("coinsByPlace", 1, 8); // one per finishing place
    p.coinsPerShove = r.Int("coinsPerShove", 0, 10000);
    p.skinPrices = r.Ints("skinPrices", 0, 1000000);
    r.RefuseUnknownFields();
    // ProgressManager::PriceOf looks prices up by the skin's position, so the two lists must have
    // equal length.
    if (p.skinPrices.size() != skinCount)
        throw Engine::AssetError(file, "skinPrices", nlohmann::json(p.skinPrices).dump(),
                                 fmt::format("{} prices, one per entry of GameplayParams' playersSkins", skinCount));
    if (p.skinPrices.front() != 0)
        throw Engine::AssetError(file, "skinPrices[0]", std::to_string(p.skinPrices.front()),
                                 "0: the first skin is every player's from the start");
    return p;
}

} // namespace Scrumble::Game
