/*
 * Answers floor questions from a grid of tiles and obstacle questions from a short list of
 * transforms and sizes, and joins the two in FreeAt. Build must run first, because it stores the
 * node list, the grid and the obstacles that the queries read. Tile indices link the parts: the
 * grid turns a point into an index, and the index finds the node whose state is asked. ClearLength
 * samples the grid along a line, and NearestWater builds its direction from many such lines.
 */
#include "ai/ArenaView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "arena/HexLayout.h"
#include "arena/StageNode.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::AI {

namespace {
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}
// The six cells that touch a hexagon in these two-axis coordinates. (1, 1) and (-1, -1) are absent
// because they lie two steps away.
const HexCoordinates kNeighbourSteps[6] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
} // namespace

void ArenaView::Build(const std::vector<StageNode*>& nodes, const std::vector<Engine::GameObject*>& obstacles) {
    // Only the address is kept, so the caller's vector must outlive its use here and keep its
    // order, since tile indices are positions in it.
    _nodes = &nodes;
    _obstacleCount = 0;
    for (const Engine::GameObject* object : obstacles) {
        if (!object) continue;
        if (_obstacleCount == kMaxObstacles) {
            Engine::Log::Warning(fmt::format("ArenaView: the arena has more than {} obstacles; brains steer round "
                                             "the first {} only",
                                             kMaxObstacles, kMaxObstacles));
            break;
        }
        // A z of 0 marks a sphere for Blocked, which then reads x as the radius. An object with
        // both colliders counts as a sphere, and one with neither is left out. Transforms are kept
        // by pointer, so Blocked sees where an obstacle stands now.
        if (const auto* sphere = object->GetComponent<Engine::SphereCollider>()) {
            _obstacles[_obstacleCount++] = {&object->transform(), {sphere->Radius(), 0.f, 0.f}, sphere->Center().y};
        } else if (const auto* box = object->GetComponent<Engine::BoxCollider>()) {
            _obstacles[_obstacleCount++] = {&object->transform(), box->Size() * 0.5f, box->Center().y};
        }
    }
    _grid.Build(nodes);
}

std::int32_t ArenaView::TileAt(const glm::vec3& point) const { return _grid.TileAt(point); }

bool ArenaView::WholeAt(const glm::vec3& point) const { return _grid.WholeAt(point); }

bool ArenaView::StandingAt(const glm::vec3& point) const {
    const std::int32_t tile = TileAt(point);
    // The -1 for no tile has to be caught before the cast, which would turn it into a huge index.
    if (tile < 0) return false;
    const StageNode* node = (*_nodes)[static_cast<std::size_t>(tile)];
    // A dropping tile sinks from its place; while shaking it stays about level.
    return node->isEnabled || node->transform().LocalPosition().y > -0.5f;
}

bool ArenaView::FreeAt(const glm::vec3& point) const { return WholeAt(point) && !Blocked(point); }

bool ArenaView::Blocked(const glm::vec3& point) const {
    for (std::size_t i = 0; i < _obstacleCount; ++i) {
        const Obstacle& obstacle = _obstacles[i];
        const glm::vec3 place = obstacle.transform->Position();
        // How far the obstacle's middle stands below a kart's centre: a rock mostly under water
        // only reaches a kart that comes close.
        const float below = kKartHeight - (place.y + obstacle.centreHeight);
        const glm::vec3 offset = Flat(point - place);
        if (obstacle.halfSize.z == 0.f) {
            // Pythagoras gives the sphere's reach at the kart's height. A radius of 1.3 makes
            // contact 4; with its centre 2 below the kart, reach2 is 16 - 4 = 12, so it blocks
            // within about 3.46 units. A negative reach2 means the kart passes clear above or
            // below.
            const float contact = obstacle.halfSize.x + kKartClearance;
            const float reach2 = contact * contact - below * below;
            if (reach2 > 0.f && glm::dot(offset, offset) < reach2) return true;
            continue;
        }
        if (below > obstacle.halfSize.y + kKartClearance) continue; // its top is under the kart
        // Into the box's own frame: it stands turned about the vertical only.
        const glm::vec3 local = glm::inverse(obstacle.transform->Rotation()) * offset;
        // Each side is widened separately, so the blocked area is a larger rectangle with square
        // corners, reaching about 3.8 units diagonally from the box's own corner.
        if (std::abs(local.x) < obstacle.halfSize.x + kKartClearance &&
            std::abs(local.z) < obstacle.halfSize.z + kKartClearance) {
            return true;
        }
    }
    return false;
}

float ArenaView::ClearLength(const glm::vec3& from, const glm::vec3& direction, float length) const {
    return _grid.ClearLength(from, direction, length, kStep);
}

glm::vec3 ArenaView::NearestWater(const glm::vec3& point, float length, float* distance, int count) const {
    // Every direction pulls toward itself by how much sooner than `length` the floor ends along
    // it: at an edge that sums to the edge's outward side, in a corner to the corner.
    glm::vec3 pull{0.f};
    float nearest = length;
    for (int i = 0; i < count; ++i) {
        const float angle = 360.f * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec3 direction = Bunzo::KartMath::RotateAbout({0.f, 0.f, 1.f}, angle, {0.f, 1.f, 0.f});
        const float reach = ClearLength(point, direction, length);
        // With a length of 12, floor that ends after 3 units adds a pull of 9, while a direction
        // that is whole all the way adds nothing.
        pull += direction * (length - reach);
        nearest = std::min(nearest, reach);
    }
    if (distance) *distance = nearest;
    const glm::vec3 outward = Bunzo::KartMath::SafeNormalize(Flat(pull));
    // Without any pull, as when the floor is whole all round, a fixed direction is returned
    // instead of a zero vector. The caller can tell this from *distance, which then equals length.
    return outward == glm::vec3(0.f) ? glm::vec3(0.f, 0.f, 1.f) : outward;
}

// The tile must be a valid index, so a -1 from TileAt has to be sorted out by the caller.
int ArenaView::WholeNeighbours(std::int32_t tile) const {
    const HexCoordinates c = (*_nodes)[static_cast<std::size_t>(tile)]->coordinates;
    int count = 0;
    for (const HexCoordinates& step : kNeighbourSteps) {
        const std::int32_t neighbour = _grid.TileIn({c.x + step.x, c.z + step.z});
        if (neighbour >= 0 && (*_nodes)[static_cast<std::size_t>(neighbour)]->isEnabled) ++count;
    }
    return count;
}

glm::vec3 ArenaView::Centre(std::int32_t tile) const {
    return _grid.CellCentre((*_nodes)[static_cast<std::size_t>(tile)]->coordinates);
}

// Worked out afresh on each call with a pass over the tiles. Being a mean, the point may itself
// lie over a gap, for instance when only a ring of tiles is left.
glm::vec3 ArenaView::Middle() const {
    glm::vec3 sum{0.f};
    int count = 0;
    if (_nodes) {
        for (std::size_t i = 0; i < _nodes->size(); ++i) {
            if (!(*_nodes)[i]->isEnabled) continue;
            sum += Centre(static_cast<std::int32_t>(i));
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : glm::vec3(0.f);
}

} // namespace Scrumble::Game::AI
