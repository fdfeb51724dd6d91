#pragma once
// ---------------------------------------------------------------------------
// HexLayout: where the tiles of the hex grid stand in the world, and which
// tile a point lies on.
//
// Tiles are pointy-top hexagonal prisms (a corner points along +z, flat
// sides face +x and -x) of circumradius kTileRadius. Axial coordinates
// (x, z) of HexCoordinates are laid out as
//     world x = R * sqrt(3) * (x + z / 2),   world z = R * 1.5 * z
// so neighbouring tiles touch side to side; this is the layout the hex-prism
// collider and the tile mesh share. The radius of 4 units gives a tile
// 6.9 units across its flat sides: a one-tile bridge is wide enough for a
// kart sphere of radius 2.4 to cross with room to spare, small enough that a
// 61-tile arena still fits a phone camera.
// ---------------------------------------------------------------------------

#include <glm/vec3.hpp>

#include "arena/HexCoordinates.h"

namespace Scrumble::Game {

class HexLayout {
public:
    HexLayout() = delete;

    static constexpr float kTileRadius = 4.f;   // circumradius of a tile
    static constexpr float kTileHeight = 2.f;   // thickness of a tile prism; its top is the ground
    static constexpr float kHillRaise = 0.5f;   // how much higher a hill tile's top stands

    // Distance between the flat sides of a tile, the spacing of neighbours.
    static float TileWidth();
    // Centre of the tile's top at ground height 0.
    static glm::vec3 Center(const HexCoordinates& coordinates);
    // The tile whose hexagon contains the point (x and z only); ties at an edge go either way.
    static HexCoordinates Nearest(const glm::vec3& point);
    // True when the point (x and z) lies inside the tile's hexagon, shrunk inwards by `margin`.
    static bool Contains(const HexCoordinates& coordinates, const glm::vec3& point, float margin = 0.f);
};

} // namespace Scrumble::Game
