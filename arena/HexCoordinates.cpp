/*
 * Measures steps between hexes through their cube coordinates and formats them as text.
 */
#include "arena/HexCoordinates.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

namespace Scrumble::Game {

std::int32_t HexCoordinates::GetDistance(const HexCoordinates& otherHex) const {
    const std::int64_t dx = static_cast<std::int64_t>(x) - otherHex.x;
    const std::int64_t dz = static_cast<std::int64_t>(z) - otherHex.z;
    const std::int64_t dy = -dx - dz;
    // From (0, 0) to (2, -1) the differences are 2, -1 and -1, so the distance is 2.
    const std::int64_t distance = std::max({std::llabs(dx), std::llabs(dy), std::llabs(dz)});
    // Far corners can differ by more than 32 bits hold; the cap prevents a negative distance.
    return static_cast<std::int32_t>(std::min<std::int64_t>(distance, INT32_MAX));
}

std::string HexCoordinates::ToString() const { return fmt::format("({}, {}, {})", X(), Y(), Z()); }

std::string HexCoordinates::ToStringOnSeparateLines() const { return fmt::format("{}\n{}\n{}", X(), Y(), Z()); }

} // namespace Scrumble::Game
