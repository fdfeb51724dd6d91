// The shipped arenas: every level after the tutorial's slot loads, builds, and is drivable — spawn
// points on tiles, facing inwards with clear floor ahead, boxes where karts can reach them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "arena/ArenaBuilder.h"
#include "arena/ArenaLayout.h"
#include "arena/HexLayout.h"
#include "arena/LevelStage.h"
#include "core/LevelProgression.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

constexpr float kKartRadius = 2.4f;     // GameplayParams.bunzoRigRadius
// The sea search starts at (12, 0) and stays within 12 steps on each axis. If an arena grew over
// that start tile, the fill would find no sea, the outer ring would come out empty, and every box
// would count as an inner one.
constexpr int kSeaSearch = 12;          // beyond every arena: open water

// Horizontal distance from a point at kart height to an obstacle's solid part (0 inside it).
float ObstacleDistance(const ArenaTemplate::Obstacle& o, const glm::vec3& p) {
    // A rock counts as a sphere of diameter size.x whose centre is half of size.y above its
    // position. The distance is taken to the circle the sphere shows at the point's height: with
    // size 4 on the ground and a point at height 2.4, dy is 0.4 and the circle's radius is sqrt(4
    // - 0.16), about 1.96.
    if (o.kind == ArenaTemplate::ObstacleKind::Rock) {
        const float r = o.size.x * 0.5f;
        const float dy = p.y - (o.position.y + o.size.y * 0.5f);
        // Level with the sphere's top or bottom, or beyond it, there is no circle to meet, so the
        // rock counts as far away. This also keeps the square root's argument positive.
        if (std::abs(dy) >= r) return 1e9f;
        const float across = std::sqrt(r * r - dy * dy);
        return std::max(0.f, glm::length(glm::vec2(p.x - o.position.x, p.z - o.position.z)) - across);
    }
    // The point is the centre of a kart's sphere, so the obstacle matters up to one kart radius
    // above and below its own height.
    if (p.y < o.position.y - kKartRadius || p.y > o.position.y + o.size.y + kKartRadius) return 1e9f;
    // Turning the offset back by the obstacle's yaw lines it up with the box's own axes, so each
    // axis can be compared with half the size.
    const glm::vec3 local = glm::inverse(Engine::EulerToQuat({0.f, o.yaw, 0.f})) * (p - o.position);
    // Clamping at 0 makes a point within the box's extent add nothing on that axis. With size.x 2
    // and local.x 3 the overhang is 3 - 1 = 2.
    const float dx = std::max(std::abs(local.x) - o.size.x * 0.5f, 0.f);
    const float dz = std::max(std::abs(local.z) - o.size.z * 0.5f, 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

// An arena without obstacles gives 1e9, so clearance checks of the form "greater than" hold for
// it.
float NearestObstacle(const ArenaTemplate& arena, const glm::vec3& p) {
    float best = 1e9f;
    for (const auto& o : arena.obstacles) best = std::min(best, ObstacleDistance(o, p));
    return best;
}

// Tiles next to the open sea (not to an enclosed lake): the arena's outer ring.
std::set<std::pair<int, int>> OuterTiles(const ArenaTemplate& arena) {
    // The six steps in (q, r) that lead from a hexagon to its neighbours.
    static const int dirs[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
    std::set<std::pair<int, int>> sea;
    std::vector<std::pair<int, int>> stack{{kSeaSearch, 0}};
    while (!stack.empty()) {
        const auto c = stack.back();
        stack.pop_back();
        // Neighbours are pushed without any check, so repeats and places outside the search square
        // are discarded here. Without this the fill would never end.
        if (sea.count(c) || std::abs(c.first) > kSeaSearch || std::abs(c.second) > kSeaSearch) continue;
        // Tiles stop the fill, which is why water fully enclosed by tiles is never reached and
        // does not count as sea.
        if (arena.FindTile({c.first, c.second}) >= 0) continue;
        sea.insert(c);
        for (const auto& d : dirs) stack.push_back({c.first + d[0], c.second + d[1]});
    }
    std::set<std::pair<int, int>> outer;
    // One sea neighbour out of six is enough to put a tile in the outer ring.
    for (const auto& t : arena.tiles)
        for (const auto& d : dirs)
            if (sea.count({t.coordinates.x + d[0], t.coordinates.z + d[1]})) outer.insert({t.coordinates.x, t.coordinates.z});
    return outer;
}

// Registers the arenas before each test and removes them afterwards, so no registration carries
// over into the next test. The returned paths also serve as the list of arenas that the later
// tests loop over.
class ArenaShippedTest : public TestSupport::GameTest {
protected:
    void SetUp() override { paths = ArenaBuilder::RegisterArenaTemplates(); }
    void TearDown() override {
        for (const std::string& path : paths) Engine::Templates::Unregister(path);
    }
    std::vector<std::string> paths;
};

TEST_F(ArenaShippedTest, EveryLevelAfterTheTutorialIsAnArenaOfItsOwnSize) {
    const LevelProgression progression = LevelProgression::Load();
    ASSERT_EQ(progression.levels[0].levelName, "Tutorial");
    // The tutorial's slot plus at least eight levels, matching the eight distinct arenas counted
    // at the end.
    ASSERT_GE(progression.levels.size(), 9u);
    std::set<std::string> names;
    std::size_t smallest = 1000, largest = 0;
    for (std::size_t i = 1; i < progression.levels.size(); ++i) {
        const std::string path = "Levels/" + progression.levels[i].levelName;
        EXPECT_TRUE(Engine::Templates::IsRegistered(path)) << path;
        // A set, because a level that is listed twice must still count as one arena.
        names.insert(path);
        const ArenaTemplate arena = ArenaTemplate::Load(path);
        smallest = std::min(smallest, arena.tiles.size());
        largest = std::max(largest, arena.tiles.size());
        EXPECT_GE(arena.tiles.size(), 19u) << path;
        EXPECT_LE(arena.tiles.size(), 61u) << path;
        EXPECT_FALSE(arena.description.empty()) << path;

        // Builds a live copy to compare with the data it came from: one stage node for each tile,
        // and as many spawns and box places as the file lists.
        Engine::GameObject* copy = world->InstantiateTemplate(path);
        const auto* stage = copy->GetComponent<LevelStage>();
        ASSERT_NE(stage, nullptr) << path;
        EXPECT_EQ(stage->mapNodes.size(), arena.tiles.size()) << path;
        EXPECT_EQ(stage->bunzoSpawns.size(), arena.spawnPoints.size()) << path;
        EXPECT_EQ(copy->GetComponent<ArenaLayout>()->powerUpBoxPlaces.size(), arena.powerUpBoxPlaces.size()) << path;
        Engine::GameObject::Destroy(copy);
    }
    EXPECT_EQ(names.size(), 8u); // eight different arenas
    // Together with the limits checked for each arena, this asks for the range to be used at both
    // ends: one arena of 19 or 20 tiles and one of exactly 61.
    EXPECT_LE(smallest, 20u);
    EXPECT_GE(largest, 61u);
}

TEST_F(ArenaShippedTest, SpawnPointsAreOnTilesFacingInwardsWithRoomAhead) {
    for (const std::string& path : paths) {
        const ArenaTemplate arena = ArenaTemplate::Load(path);
        // Inwards means towards the average of the tile centres, so an arena need not be centred
        // on the origin.
        glm::vec3 middle(0.f);
        for (const auto& t : arena.tiles) middle += HexLayout::Center(t.coordinates);
        middle /= static_cast<float>(arena.tiles.size());

        EXPECT_GE(arena.spawnPoints.size(), 8u) << path;
        for (std::size_t i = 0; i < arena.spawnPoints.size(); ++i) {
            const auto& spawn = arena.spawnPoints[i];
            const std::string where = path + " spawn " + std::to_string(i);
            const int tile = arena.TileUnder(spawn.position);
            // An assertion rather than an expectation, because the result is used as an index just
            // below and -1 means no tile.
            ASSERT_GE(tile, 0) << where;
            const auto& under = arena.tiles[static_cast<std::size_t>(tile)];
            // The margin shrinks the tile by 1.2 on each side, so a spawn may not sit right at a
            // tile's edge.
            EXPECT_TRUE(HexLayout::Contains(under.coordinates, spawn.position, kKartRadius * 0.5f)) << where;
            // The kart's sphere rests just above the tile's top.
            const float lift = spawn.position.y - ArenaTemplate::TopOf(under.kind);
            EXPECT_GE(lift, kKartRadius) << where;
            EXPECT_LE(lift, kKartRadius + 1.f) << where;

            // Heading 0 looks along +Z, and the heading turns that direction about the vertical
            // axis.
            const glm::vec3 forward = Engine::EulerToQuat({0.f, spawn.heading, 0.f}) * glm::vec3(0, 0, 1);
            const glm::vec3 inward = middle - spawn.position;
            // Both vectors have length 1, so a dot product above 0.2 allows up to about 78 degrees
            // away from the middle.
            EXPECT_GT(glm::dot(forward, glm::normalize(glm::vec3(inward.x, 0, inward.z))), 0.2f) << where;
            // Two tiles of floor ahead, clear of obstacles, so the first second of driving is safe.
            for (float d = 0.f; d <= 2.f * HexLayout::TileWidth() + 1e-3f; d += 0.5f) {
                const glm::vec3 p = spawn.position + forward * d;
                EXPECT_GE(arena.TileUnder(p), 0) << where << " at " << d;
                EXPECT_GT(NearestObstacle(arena, p), kKartRadius) << where << " at " << d;
            }
            // Looking only at earlier spawns checks each pair once. The gap must exceed 2 * 2.4 +
            // 1 = 5.8, which leaves a unit between two karts' spheres.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GT(glm::distance(spawn.position, arena.spawnPoints[j].position), 2.f * kKartRadius + 1.f)
                    << where << " and " << j;
        }
    }
}

TEST_F(ArenaShippedTest, BoxPlacesAreOnReachableTilesNotOnlyAtTheEdge) {
    for (const std::string& path : paths) {
        const ArenaTemplate arena = ArenaTemplate::Load(path);
        const auto outer = OuterTiles(arena);
        EXPECT_GE(arena.powerUpBoxPlaces.size(), 2u) << path;
        EXPECT_LE(arena.powerUpBoxPlaces.size(), 4u) << path;
        bool inner = false;
        for (const auto& place : arena.powerUpBoxPlaces) {
            const int tile = arena.TileUnder(place.position);
            ASSERT_GE(tile, 0) << path;
            const auto& under = arena.tiles[static_cast<std::size_t>(tile)];
            EXPECT_NEAR(place.position.y, ArenaTemplate::TopOf(under.kind), 1e-4f) << path; // on the top
            // A kart's sphere can get to it: nothing solid within a kart's reach of the place.
            EXPECT_GT(NearestObstacle(arena, place.position + glm::vec3(0, kKartRadius, 0)), kKartRadius) << path;
            // Compared on the ground plane only, since a spawn sits higher than a box place and
            // the height would hide an overlap.
            for (const auto& spawn : arena.spawnPoints)
                EXPECT_GT(glm::distance(glm::vec2(place.position.x, place.position.z),
                                        glm::vec2(spawn.position.x, spawn.position.z)), kKartRadius)
                    << path;
            // One box off the outer ring is enough for the arena. A tile beside an enclosed lake
            // counts as inner here.
            inner = inner || !outer.count({under.coordinates.x, under.coordinates.z});
        }
        EXPECT_TRUE(inner) << path << ": every box is on the outer ring";
    }
}

} // namespace
