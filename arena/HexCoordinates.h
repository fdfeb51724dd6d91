#pragma once
// ---------------------------------------------------------------------------
// HexCoordinates: where a tile sits on the arena's hex grid.
//
// Tiles are addressed by two axial coordinates (x, z) as the arena files
// store them; the third cube coordinate Y = -x - z is derived, so that
// X + Y + Z = 0 always holds and distances are a plain maximum of three
// differences. A plain value: copied on assignment, compared field by field.
// Distances are computed in 64 bits, so no pair of coordinates can overflow.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>

namespace Scrumble::Game {

class HexCoordinates {
public:
    std::int32_t x = 0; // first axial coordinate
    std::int32_t z = 0; // second axial coordinate

    HexCoordinates() = default;
    HexCoordinates(std::int32_t x, std::int32_t z) : x(x), z(z) {}

    std::int32_t X() const { return x; }
    std::int32_t Z() const { return z; }
    // The derived cube coordinate, -x - z.
    std::int32_t Y() const { return static_cast<std::int32_t>(-static_cast<std::int64_t>(x) - z); }

    // Number of tile steps between the two: max(|dX|, |dY|, |dZ|).
    std::int32_t GetDistance(const HexCoordinates& otherHex) const;
    // "(X, Y, Z)".
    std::string ToString() const;
    // X, Y and Z, each on its own line.
    std::string ToStringOnSeparateLines() const;

    bool operator==(const HexCoordinates&) const = default;
};

} // namespace Scrumble::Game
