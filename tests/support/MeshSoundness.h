#pragma once
// What makes a built mesh sound, for the tests of every shape and model built in code: indices in range,
// one normal, colour and uv per vertex, unit normals, every face wound outward, and, for solids, closed.
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace MeshSoundness {

// Positions welded on a fine grid, so faces that share an edge but not vertices still count as joined.
using Point = std::tuple<long, long, long>;
inline Point Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge must meet its reverse exactly once: closed, and all faces wound the same way.
inline std::string ClosedProblem(const Engine::Mesh& m) {
    std::map<std::pair<Point, Point>, int> edges;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const Point a = Weld(m.positions[m.indices[t + k]]);
            const Point b = Weld(m.positions[m.indices[t + (k + 1) % 3]]);
            if (a == b) return "degenerate edge in triangle " + std::to_string(t / 3);
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) return "open or doubled edge";
    }
    return "";
}

} // namespace MeshSoundness

inline void ExpectSoundMesh(const Engine::Mesh& m, bool closed) {
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.VertexCount());
    ASSERT_EQ(m.colors.size(), m.VertexCount());
    ASSERT_EQ(m.uvs.size(), m.VertexCount());
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.VertexCount());
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);
    int inward = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3& a = m.positions[m.indices[t]];
        const glm::vec3& b = m.positions[m.indices[t + 1]];
        const glm::vec3& c = m.positions[m.indices[t + 2]];
        const glm::vec3 normal = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        inward += glm::dot(glm::cross(b - a, c - a), normal) <= 0.f;
    }
    EXPECT_EQ(inward, 0);
    if (closed) {
        EXPECT_EQ(MeshSoundness::ClosedProblem(m), "");
    }
}
