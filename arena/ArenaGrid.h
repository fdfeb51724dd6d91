#pragma once
// ---------------------------------------------------------------------------
// ArenaGrid: the floor of an arena read from its hex grid and its tiles'
// states, without asking the physics world.
//
// An arena's floor is nothing but its tiles: upright hexagonal prisms on the
// grid that shake in place and drop straight down. So the tile under a
// point is a grid index, and the floor straight below a point is the top of
// that tile or of a neighbour (a shaking tile leans a little over its
// neighbour's cell). GroundBelow asks those few tiles' own colliders, so its
// answer is the physics world's downward ray, without its broadphase walk.
// ClearLength and DistanceToHole read the tiles' states (whole: enabled, not
// yet shaking), as a driver looking at the arena would.
//
// The grid covers an arena of up to kMaxCells cells and tiles in place (no
// heap); a larger arena's grid goes on the heap once, at Build. The cells are laid out
// for any tiles; the floor below a point is only answered (Ready) when every
// tile carries its prism and stands at its grid place (an arena as the
// builder lays it out); otherwise callers ask the physics world.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "arena/HexCoordinates.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Collider;
}

namespace Scrumble::Game {

class StageNode;

class ArenaGrid {
public:
    static constexpr std::size_t kMaxCells = 48 * 48;

    // Lays the grid out for these tiles (in template order; a later tile on a taken cell takes it). A
    // tile without a prism collider, off its grid place or sharing a cell leaves the floor unanswered.
    void Build(const std::vector<StageNode*>& nodes);
    void Clear();
    // GroundBelow answers for this arena.
    bool Ready() const { return _ready; }

    // The index (in the tiles' order) of the tile whose grid cell holds the point, or -1.
    std::int32_t TileAt(const glm::vec3& point) const;
    // The index of the tile on the cell, or -1.
    std::int32_t TileIn(const HexCoordinates& c) const;
    // The world place of the cell's centre at ground height 0.
    glm::vec3 CellCentre(const HexCoordinates& c) const;
    // The first tile top a ray from `origin` straight down meets within maxDistance, among tiles on the
    // layers of layerMask: Physics::Raycast(origin, down, hit, maxDistance, layerMask) on an arena floor.
    bool GroundBelow(const glm::vec3& origin, float maxDistance, std::uint32_t layerMask, Engine::RaycastHit& hit) const;
    // A whole tile (in play, not yet shaking) under the point.
    bool WholeAt(const glm::vec3& point) const;
    // How far whole tiles reach from `from` along the flat `direction`, tested every `step`, up to `length`.
    float ClearLength(const glm::vec3& from, const glm::vec3& direction, float length, float step) const;
    // Distance (across the floor) from the point to the nearest place with no whole tile under it — a
    // hole, a shaking tile or the arena's edge — or maxDistance when none is that near.
    float DistanceToHole(const glm::vec3& point, float maxDistance) const;

private:
    std::int32_t Cell(const HexCoordinates& c) const;
    bool WholeTile(std::int32_t tile) const;
    const std::int32_t* Grid() const { return _bigGrid.empty() ? _grid.data() : _bigGrid.data(); }
    std::int32_t* Grid() { return _bigGrid.empty() ? _grid.data() : _bigGrid.data(); }

    const std::vector<StageNode*>* _nodes = nullptr;
    const Engine::Collider* const* Prisms() const { return _bigPrisms.empty() ? _prisms.data() : _bigPrisms.data(); }

    std::array<const Engine::Collider*, kMaxCells> _prisms{}; // per tile, its prism collider
    std::vector<const Engine::Collider*> _bigPrisms;          // the same, for more tiles than that
    std::array<std::int32_t, kMaxCells> _grid{};     // tile index per cell, -1 for none
    std::vector<std::int32_t> _bigGrid;              // the same, for an arena too large for _grid
    bool _laidOut = false;
    bool _ready = false;
    std::int32_t _minX = 0, _minZ = 0, _width = 0, _depth = 0;
    glm::vec3 _offset{0.f}; // world place of the grid's origin cell
};

} // namespace Scrumble::Game
