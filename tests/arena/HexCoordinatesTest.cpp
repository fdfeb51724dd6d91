// HexCoordinates and HexLayout: cube distance, text forms, and tiles laid out and found in the world.
#include <gtest/gtest.h>

#include <climits>

#include <glm/geometric.hpp>

#include "arena/HexCoordinates.h"
#include "arena/HexLayout.h"

using Scrumble::Game::HexCoordinates;
using Scrumble::Game::HexLayout;

namespace {

// A pair of tiles and the distance between them, which must be the same in both directions.
struct DistanceCase {
    HexCoordinates a, b;
    int expected;
};

TEST(HexCoordinates, DistanceIsTheLargestCubeDifference) {
    // From (3, -1) to (-2, 4) X differs by 5, Z by 5 and Y, -2 in both, by 0, so the distance is
    // 5. In the last case the difference is 2^32 - 1, which does not fit in an int, so the result
    // stops at INT_MAX.
    const DistanceCase cases[] = {
        {{1, -1}, {-1, 0}, 2},  // cube (1, 0, -1) and (-1, 1, 0)
        {{0, 0}, {0, 0}, 0},
        {{0, 0}, {1, 0}, 1},   {{0, 0}, {1, -1}, 1}, {{0, 0}, {0, -1}, 1},
        {{0, 0}, {-1, 0}, 1},  {{0, 0}, {-1, 1}, 1}, {{0, 0}, {0, 1}, 1},
        {{0, 0}, {1, 1}, 2},   // not a neighbour: Y differs by 2
        {{3, -1}, {-2, 4}, 5},
        {{INT_MAX, 0}, {INT_MIN, 0}, INT_MAX}, // no overflow: clamped, never undefined
    };
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(c.a.GetDistance(c.b), c.expected) << c.a.ToString() << " " << c.b.ToString();
        EXPECT_EQ(c.b.GetDistance(c.a), c.expected);
    }
}

TEST(HexCoordinates, CubeCoordinatesAndText) {
    // The two arguments are X and Z. Y follows from the sum being 0: -2 + 1 = -1. The text forms
    // give X, Y, Z in that order.
    const HexCoordinates h(2, -1);
    EXPECT_EQ(h.X(), 2);
    EXPECT_EQ(h.Y(), -1);
    EXPECT_EQ(h.Z(), -1);
    EXPECT_EQ(h.X() + h.Y() + h.Z(), 0);
    EXPECT_EQ(h.ToString(), "(2, -1, -1)");
    EXPECT_EQ(h.ToStringOnSeparateLines(), "2\n-1\n-1");
    EXPECT_EQ(HexCoordinates(0, 3).ToString(), "(0, -3, 3)");
}

TEST(HexLayout, NeighboursTouchSideToSideAndEveryPointFindsItsTile) {
    // Neighbours are one tile width apart.
    const HexCoordinates origin(0, 0);
    for (const HexCoordinates n : {HexCoordinates(1, 0), HexCoordinates(1, -1), HexCoordinates(0, -1),
                                   HexCoordinates(-1, 0), HexCoordinates(-1, 1), HexCoordinates(0, 1)})
        EXPECT_NEAR(glm::distance(HexLayout::Center(origin), HexLayout::Center(n)), HexLayout::TileWidth(), 1e-4f);

    // Points over a tile (centre, towards its corners and sides) find that tile and lie inside it.
    for (int q = -5; q <= 5; ++q)
        for (int r = -5; r <= 5; ++r) {
            const HexCoordinates tile(q, r);
            const glm::vec3 c = HexLayout::Center(tile);
            // The corners point along Z and the flat sides face X, so 3.9 along Z aims at a corner
            // and 3.4 along X at a side. The last offset is 7 up, which must not matter.
            for (const glm::vec3 offset : {glm::vec3(0), glm::vec3(0, 0, 3.9f), glm::vec3(3.4f, 0, 0),
                                           glm::vec3(-3.3f, 0, -1.8f), glm::vec3(1.5f, 7.f, -3.f)}) {
                EXPECT_EQ(HexLayout::Nearest(c + offset), tile) << tile.ToString();
                EXPECT_TRUE(HexLayout::Contains(tile, c + offset));
            }
        }
}

TEST(HexLayout, ContainsHonoursTheMargin) {
    const HexCoordinates tile(2, -1);
    const glm::vec3 c = HexLayout::Center(tile);
    const float halfWidth = HexLayout::TileWidth() * 0.5f;
    EXPECT_TRUE(HexLayout::Contains(tile, c + glm::vec3(halfWidth - 0.1f, 0, 0)));
    EXPECT_FALSE(HexLayout::Contains(tile, c + glm::vec3(halfWidth + 0.1f, 0, 0)));
    EXPECT_FALSE(HexLayout::Contains(tile, c + glm::vec3(halfWidth - 0.1f, 0, 0), 0.5f));
    // The margin is measured from the sides, so a corner moves in by more than the margin: 0.5 /
    // cos(30 degrees) is about 0.58. A point 0.6 short of the corner is therefore still inside,
    // and one 0.5 short is not.
    EXPECT_TRUE(HexLayout::Contains(tile, c + glm::vec3(0, 0, HexLayout::kTileRadius - 0.6f), 0.5f));
    EXPECT_FALSE(HexLayout::Contains(tile, c + glm::vec3(0, 0, HexLayout::kTileRadius - 0.5f), 0.5f));
    EXPECT_FALSE(HexLayout::Contains(tile, c, 10.f)); // shrunk to nothing
}

} // namespace
