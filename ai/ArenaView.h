#pragma once
// ---------------------------------------------------------------------------
// ArenaView: the arena's floor as a driver reads it — which tile lies under a
// point, whether that tile is whole (not shaking, not gone), how far the
// whole floor reaches along a line, how many whole neighbours a tile has and
// where the middle of what is left lies, and whether a rock, post, crate or
// pillar stands in the way of a kart at a point.
//
// It answers from the tiles' own state (their grid places and whether they
// have started to go), never from the physics world: a lookup is a grid
// index, so a brain can test a hundred points of a planned path each look
// without a ray. The grid and the obstacle list live inside the view (an
// arena of up to kMaxCells grid cells and kMaxObstacles obstacles), so
// laying them out for a new arena, which a brain does on its first frame of
// play, allocates nothing; only a larger arena's grid goes on the heap.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "arena/ArenaGrid.h"
#include "arena/HexCoordinates.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Scrumble::Game {
class StageNode;
}

namespace Scrumble::Game::AI {

class ArenaView {
public:
    // Spacing of the points tested along a line.
    static constexpr float kStep = 1.5f;
    static constexpr std::size_t kMaxCells = ArenaGrid::kMaxCells;
    static constexpr std::size_t kMaxObstacles = 48;

    // How near an obstacle's side a kart's centre may come.
    static constexpr float kKartClearance = 2.7f;
    // Where a kart's centre rides above the floor.
    static constexpr float kKartHeight = 2.4f;

    // Lays the grid out for these tiles (the current arena's, in template order) and notes the
    // arena's obstacles (rocks by their sphere, the others by their box).
    void Build(const std::vector<StageNode*>& nodes, const std::vector<Engine::GameObject*>& obstacles = {});
    // The tiles the grid was laid out for; a brain rebuilds when the arena changes.
    const std::vector<StageNode*>* Nodes() const { return _nodes; }

    // The index of the tile (in the arena's order) whose hexagon holds the point, or -1.
    std::int32_t TileAt(const glm::vec3& point) const;
    // A whole tile under the point: there, and not shaking.
    bool WholeAt(const glm::vec3& point) const;
    // Whole floor with no obstacle within a kart's reach: a kart's centre may pass here.
    bool FreeAt(const glm::vec3& point) const;
    // Some floor under the point for now: a tile, whole or shaking, that has not gone down.
    bool StandingAt(const glm::vec3& point) const;
    // How far whole floor reaches from `from` along `direction`, tested every kStep, up to `length`.
    float ClearLength(const glm::vec3& from, const glm::vec3& direction, float length) const;
    // The way to the water from the point: the directions (`count` round the compass) along which
    // whole floor ends within `length`, each weighted by how soon; and how far the nearest is.
    glm::vec3 NearestWater(const glm::vec3& point, float length, float* distance, int count = 12) const;
    // Whole tiles next to the tile (0-6).
    int WholeNeighbours(std::int32_t tile) const;
    // The tile's centre at ground height 0.
    glm::vec3 Centre(std::int32_t tile) const;
    // The middle of the whole tiles (their mean), or the origin when none is left.
    glm::vec3 Middle() const;

private:
    struct Obstacle {
        const Engine::Transform* transform = nullptr;
        glm::vec3 halfSize{0.f}; // half extents; a rock has its radius in x and z == 0
        float centreHeight = 0.f; // of its collider, above its place
    };
    bool Blocked(const glm::vec3& point) const;

    const std::vector<StageNode*>* _nodes = nullptr;
    ArenaGrid _grid; // the tiles' cells
    std::array<Obstacle, kMaxObstacles> _obstacles{};
    std::size_t _obstacleCount = 0;
};

} // namespace Scrumble::Game::AI
