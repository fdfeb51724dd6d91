#include "arena/ArenaGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "arena/HexLayout.h"
#include "arena/StageNode.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/HexPrismCollider.h"

namespace Scrumble::Game {

namespace {

const HexCoordinates kNeighbourSteps[6] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
// How far a tile may stand from its grid place and still count as laid out on the grid.
constexpr float kPlaceTolerance = 1e-3f;
// The hexagon test before the exact ray is this much generous, so rounding never skips a tile.
constexpr float kContainSlack = 1e-3f;
constexpr float kSqrt3 = 1.7320508075688772f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

float ToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + t * ab));
}

// Distance across the floor from a point to a pointy-top tile hexagon (0 inside). By symmetry one
// quarter is enough: the flat side facing +x and the slanted side up to the corner on +z.
float ToHexagon(const glm::vec3& offset) {
    const float radius = HexLayout::kTileRadius;
    const float apothem = radius * kSqrt3 * 0.5f;
    const glm::vec2 q(std::abs(offset.x), std::abs(offset.z));
    if (q.x <= apothem && 0.5f * q.x + 0.5f * kSqrt3 * q.y <= apothem) return 0.f;
    const glm::vec2 corner(apothem, 0.5f * radius);
    return std::min(ToSegment(q, {apothem, 0.f}, corner), ToSegment(q, corner, {0.f, radius}));
}

} // namespace

void ArenaGrid::Clear() {
    _nodes = nullptr;
    _bigPrisms.clear();
    _bigGrid.clear();
    _laidOut = false;
    _ready = false;
    _width = _depth = 0;
}

void ArenaGrid::Build(const std::vector<StageNode*>& nodes) {
    Clear();
    if (nodes.empty()) return;
    _minX = _minZ = INT32_MAX;
    std::int32_t maxX = INT32_MIN, maxZ = INT32_MIN;
    for (const StageNode* node : nodes) {
        _minX = std::min(_minX, node->coordinates.x);
        _minZ = std::min(_minZ, node->coordinates.z);
        maxX = std::max(maxX, node->coordinates.x);
        maxZ = std::max(maxZ, node->coordinates.z);
    }
    _width = maxX - _minX + 1;
    _depth = maxZ - _minZ + 1;
    const std::size_t cells = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_depth);
    if (cells > kMaxCells) _bigGrid.assign(cells, -1);
    std::int32_t* grid = Grid();
    std::fill(grid, grid + cells, -1);
    // The arena may stand anywhere in the world; its tiles keep the grid's spacing.
    _offset = Flat(nodes.front()->transform().Position() - HexLayout::Center(nodes.front()->coordinates));
    if (nodes.size() > kMaxCells) _bigPrisms.assign(nodes.size(), nullptr);
    const Engine::Collider** prisms = _bigPrisms.empty() ? _prisms.data() : _bigPrisms.data();
    bool floorKnown = true;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const StageNode& node = *nodes[i];
        const auto* collider = node.gameObject()->GetComponent<Engine::HexPrismCollider>();
        const glm::vec3 at = Flat(node.transform().Position());
        std::int32_t& slot = grid[static_cast<std::size_t>(Cell(node.coordinates))];
        // Two tiles on one cell, or a tile away from its cell, is no floor the grid can answer for.
        if (!collider || slot != -1 || glm::length(at - CellCentre(node.coordinates)) > kPlaceTolerance)
            floorKnown = false;
        slot = static_cast<std::int32_t>(i);
        prisms[i] = collider;
    }
    _nodes = &nodes;
    _laidOut = true;
    _ready = floorKnown;
}

glm::vec3 ArenaGrid::CellCentre(const HexCoordinates& c) const { return HexLayout::Center(c) + _offset; }

std::int32_t ArenaGrid::Cell(const HexCoordinates& c) const {
    const std::int32_t x = c.x - _minX;
    const std::int32_t z = c.z - _minZ;
    if (x < 0 || z < 0 || x >= _width || z >= _depth) return -1;
    return z * _width + x;
}

std::int32_t ArenaGrid::TileIn(const HexCoordinates& c) const {
    if (!_laidOut) return -1;
    const std::int32_t cell = Cell(c);
    return cell < 0 ? -1 : Grid()[static_cast<std::size_t>(cell)];
}

std::int32_t ArenaGrid::TileAt(const glm::vec3& point) const {
    if (!_laidOut) return -1;
    return TileIn(HexLayout::Nearest(Flat(point) - _offset));
}

bool ArenaGrid::WholeTile(std::int32_t tile) const {
    return tile >= 0 && (*_nodes)[static_cast<std::size_t>(tile)]->isEnabled;
}

bool ArenaGrid::WholeAt(const glm::vec3& point) const { return WholeTile(TileAt(point)); }

bool ArenaGrid::GroundBelow(const glm::vec3& origin, float maxDistance, std::uint32_t layerMask,
                            Engine::RaycastHit& hit) const {
    if (!_ready || !(maxDistance > 0.f)) return false;
    const glm::vec3 down(0.f, -1.f, 0.f);
    const HexCoordinates home = HexLayout::Nearest(Flat(origin) - _offset);
    bool found = false;
    std::int32_t foundTile = -1;
    // A tile shakes by less than a quarter of a unit: only the cell's own tile and its neighbours can
    // stand under the point.
    for (int n = -1; n < 6; ++n) {
        const HexCoordinates c = n < 0 ? home : HexCoordinates{home.x + kNeighbourSteps[n].x, home.z + kNeighbourSteps[n].z};
        const std::int32_t tile = TileIn(c);
        if (tile < 0) continue;
        const Engine::Collider& collider = *Prisms()[static_cast<std::size_t>(tile)];
        if (!collider.IsActiveAndEnabled() || !((layerMask >> (collider.Layer() & 31)) & 1u)) continue;
        if (ToHexagon(Flat(origin - collider.WorldCenter())) > kContainSlack) continue;
        Engine::RaycastHit candidate;
        if (!collider.Raycast(origin, down, candidate, maxDistance)) continue;
        // Equally near: the tile made first wins, as in the physics world's own ray.
        if (found && (candidate.distance > hit.distance || (candidate.distance == hit.distance && tile > foundTile)))
            continue;
        hit = candidate;
        foundTile = tile;
        found = true;
    }
    return found;
}

float ArenaGrid::ClearLength(const glm::vec3& from, const glm::vec3& direction, float length, float step) const {
    for (float d = step; d <= length; d += step) {
        if (!WholeAt(from + direction * d)) return d - step;
    }
    return length;
}

float ArenaGrid::DistanceToHole(const glm::vec3& point, float maxDistance) const {
    if (!_laidOut) return 0.f;
    const glm::vec3 local = Flat(point) - _offset;
    const HexCoordinates home = HexLayout::Nearest(local);
    if (!WholeTile(TileIn(home))) return 0.f;
    // Centres k steps apart stand at least 1.5 k radii apart, and each hexagon reaches one radius
    // round its centre: no cell beyond these rings comes within maxDistance of the point.
    const float radius = HexLayout::kTileRadius;
    const auto rings = static_cast<std::int32_t>(std::ceil((std::max(maxDistance, 0.f) + 2.f * radius) / (1.5f * radius)));
    float nearest = maxDistance;
    for (std::int32_t dz = -rings; dz <= rings; ++dz) {
        for (std::int32_t dx = std::max(-rings, -dz - rings); dx <= std::min(rings, -dz + rings); ++dx) {
            const HexCoordinates c{home.x + dx, home.z + dz};
            if (WholeTile(TileIn(c))) continue;
            nearest = std::min(nearest, ToHexagon(local - HexLayout::Center(c)));
        }
    }
    return nearest;
}

} // namespace Scrumble::Game
