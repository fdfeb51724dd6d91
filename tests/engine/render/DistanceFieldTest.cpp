// The shoreline's distance field: exact Euclidean distances to the nearest marked cell, whatever the grid's
// shape, and "nothing" when nothing is marked.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DistanceField.h"

using Engine::DistanceField;

namespace {

TEST(RenderDistanceFieldTest, DistancesAreExactFromTheNearestMark) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> marks;
    };
    const std::vector<Case> cases{
        {9, 7, {{4, 3}}},                   // one mark in the middle
        {12, 5, {{0, 0}, {11, 4}}},         // two corners of a wide grid: each cell takes the nearer
        {5, 13, {{2, 0}, {2, 1}, {0, 12}}}, // a tall grid, marks next to each other
        {1, 6, {{0, 5}}},                   // a single column
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(c.width * c.height), 0);
        for (auto [x, y] : c.marks) mask[static_cast<std::size_t>(y * c.width + x)] = 255;
        std::vector<float> out;
        DistanceField::Compute(mask, c.width, c.height, out);
        ASSERT_EQ(out.size(), mask.size());
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                float nearest = 1e9f;
                for (auto [mx, my] : c.marks) nearest = std::min(nearest, std::hypot(float(x - mx), float(y - my)));
                EXPECT_NEAR(out[static_cast<std::size_t>(y * c.width + x)], nearest, 1e-4f)
                    << c.width << "x" << c.height << " at " << x << "," << y;
            }
        }
    }
}

TEST(RenderDistanceFieldTest, AnEmptyMaskIsFarFromEverything) {
    std::vector<std::uint8_t> mask(20, 0);
    std::vector<float> out;
    DistanceField::Compute(mask, 5, 4, out);
    ASSERT_EQ(out.size(), 20u);
    for (float d : out) EXPECT_EQ(d, DistanceField::kNothing);
    DistanceField::Compute(mask, 0, 4, out);
    EXPECT_TRUE(out.empty());
}

} // namespace
