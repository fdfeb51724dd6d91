// The builders' shapes are sound meshes (in-range indices, unit normals, outward winding, closed where solid),
// and the hex prism has the size, orientation and layout the arena depends on.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "tests/support/MeshSoundness.h"

using namespace Engine;

namespace {

// Builds meshes in memory and measures their vertices, indices, normals and colours, with no
// renderer or world involved. A Shape row names a factory and says whether its result is a solid;
// the first test walks the table of rows and passes each fresh mesh to ExpectSoundMesh. The other
// tests build their own meshes and compare them with numbers derived from the arguments. The table
// is the one thing held between calls and is const, so the tests may run in any order.
struct Shape {
    std::string name;
    std::function<Mesh()> build;
    bool closed;
};

// Built on the first call and kept, so the reference stays valid for later callers. A row added
// here is picked up by the soundness test without further code.
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes{
        {"hex prism", [] { return MeshBuilder::HexPrism(1.f, 1.2f, 0.15f); }, true},
        {"hex prism without bevel", [] { return MeshBuilder::HexPrism(1.f, 0.5f, 0.f); }, true},
        {"water grid", [] { return MeshBuilder::WaterGrid(10.f, 6.f, 5, 3); }, false},
        {"disc", [] { return MeshBuilder::Disc(1.f, 16); }, false},
        {"box", [] { return MeshBuilder::Box({1.f, 2.f, 3.f}); }, true},
        {"rounded box", [] { return MeshBuilder::RoundedBox({1.f, 0.4f, 1.6f}, 0.15f, 3); }, true},
        {"rounded box, radius the half height", [] { return MeshBuilder::RoundedBox({1.f, 0.4f, 1.f}, 0.2f, 2); }, true},
        {"sphere", [] { return MeshBuilder::Sphere(0.5f, 6, 10); }, true},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 1.f, 12); }, true},
        {"cone", [] { return MeshBuilder::Cone(0.5f, 1.f, 9); }, true},
    };
    return shapes;
}

TEST(MeshBuilderTest, EveryShapeIsASoundMeshWoundOutward) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        ExpectSoundMesh(shape.build(), shape.closed);
    }
}

// Takes the extremes over all vertices, which gives the orientation as well as the size: with r =
// 1.5 the reach is 1.5 along z, but 1.5 * sqrt(3) / 2 = 1.299 along x.
TEST(MeshBuilderTest, HexPrismIsPointyTopAtTheCircumradiusAndCentredInHeight) {
    const float r = 1.5f;
    const float h = 0.8f;
    const Mesh m = MeshBuilder::HexPrism(r, h, 0.1f);
    float maxRadius = 0.f, maxX = 0.f, maxZ = 0.f;
    for (const glm::vec3& p : m.positions) {
        maxRadius = std::max(maxRadius, std::hypot(p.x, p.z));
        maxX = std::max(maxX, p.x);
        maxZ = std::max(maxZ, p.z);
    }
    EXPECT_NEAR(maxRadius, r, 1e-5f);
    EXPECT_NEAR(maxZ, r, 1e-5f) << "a corner points along +z";
    EXPECT_NEAR(maxX, r * std::sqrt(3.f) / 2.f, 1e-5f) << "a flat side faces +x";
    EXPECT_NEAR(m.BoundsMax().y, h / 2.f, 1e-6f);
    EXPECT_NEAR(m.BoundsMin().y, -h / 2.f, 1e-6f);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(glm::length(MeshBuilder::HexCorner(i, r)), r, 1e-5f);
    // The length check above would pass for any rotation of the corners; this pins corner 1 to +z.
    EXPECT_NEAR(MeshBuilder::HexCorner(1, r).z, r, 1e-5f);
}

TEST(MeshBuilderTest, HexBevelAndSidesAreDarkerThanTheTop) {
    const Mesh m = MeshBuilder::HexPrism(1.f, 1.f, 0.15f);
    // Vertices are sorted by how far their normal points up: nearly straight up is the top, a
    // slant is the bevel, and the rest, sides and underside, feeds the minimum. Shade is the sum
    // of three channels, so it serves to compare groups and is not a brightness from 0 to 1.
    float top = 0.f, darkest = 1.f, bevel = 0.f;
    for (std::size_t i = 0; i < m.VertexCount(); ++i) {
        const float shade = m.colors[i].r + m.colors[i].g + m.colors[i].b;
        const glm::vec3& n = m.normals[i];
        if (n.y > 0.999f) top = std::max(top, shade);
        else if (n.y > 0.1f) bevel = std::max(bevel, shade);
        else darkest = std::min(darkest, shade);
        EXPECT_EQ(m.colors[i].a, 1.f) << "the whole tile takes its material's colour";
    }
    EXPECT_GT(top, bevel);
    EXPECT_GT(bevel, darkest);
    EXPECT_GT(bevel, 0.f) << "the bevel exists";
}

TEST(MeshBuilderTest, AxialLayoutPutsAllSixNeighboursSideToSide) {
    const float r = 1.2f;
    const glm::ivec2 neighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
    for (const glm::ivec2& n : neighbours) {
        const glm::vec3 c = MeshBuilder::HexCenter(n.x, n.y, r);
        // Tiles that share a side have centres two inner radii apart: 2 * (1.2 * sqrt(3) / 2) =
        // 2.078.
        EXPECT_NEAR(glm::length(c), r * std::sqrt(3.f), 1e-5f) << n.x << "," << n.y;
        EXPECT_EQ(c.y, 0.f);
    }
    // Each step in the second coordinate moves half a tile along x and 1.5 radii along z. For (2,
    // -1) and r = 1.2 that gives x = 2.078 * (2 - 0.5) = 3.118 and z = -1.8.
    EXPECT_NEAR(MeshBuilder::HexCenter(2, -1, r).x, r * std::sqrt(3.f) * 1.5f, 1e-5f);
    EXPECT_NEAR(MeshBuilder::HexCenter(2, -1, r).z, -1.5f * r, 1e-5f);
}

TEST(MeshBuilderTest, DiscIsOpaqueInTheMiddleAndFadesToNothingAtTheRim) {
    const Mesh m = MeshBuilder::Disc(2.f, 12);
    for (std::size_t i = 0; i < m.VertexCount(); ++i) {
        const float d = glm::length(m.positions[i]);
        if (d < 1e-6f) {
            EXPECT_EQ(m.colors[i].a, 1.f);
        }
        // Vertices between the centre and the rim are held to flatness alone; their alpha is left
        // open.
        if (d > 2.f - 1e-4f) {
            EXPECT_EQ(m.colors[i].a, 0.f);
        }
        EXPECT_EQ(m.positions[i].y, 0.f);
    }
}

TEST(MeshBuilderTest, AppendPlacesNormalsAndKeepsWindingOutwardUnderAMirror) {
    Mesh m;
    // The scale applies first, then the shift: x in -0.5..0.5 is mirrored and lands in 4.5..5.5,
    // and y doubles to -1..1.
    const glm::mat4 mirror = glm::scale(glm::translate(glm::mat4(1.f), {5.f, 0.f, 0.f}), {-1.f, 2.f, 1.f});
    m.Append(MeshBuilder::Box({1.f, 1.f, 1.f}), mirror, glm::vec4(0.5f));
    EXPECT_NEAR(m.BoundsMin().x, 4.5f, 1e-6f);
    EXPECT_NEAR(m.BoundsMax().y, 1.f, 1e-6f);
    EXPECT_EQ(m.colors.front(), glm::vec4(0.5f));
    EXPECT_EQ(MeshSoundness::ClosedProblem(m), "");
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3& a = m.positions[m.indices[t]];
        // The cross product follows the index order. A mirror reverses that order as seen from
        // outside, so unless Append swaps it back the face points against its normals. The length
        // check catches normals left stretched by the scale of 2 in y.
        const glm::vec3 face = glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
        EXPECT_GT(glm::dot(face, m.normals[m.indices[t]]), 0.f);
        EXPECT_NEAR(glm::length(m.normals[m.indices[t]]), 1.f, 1e-5f);
    }
}

TEST(MeshTest, CopiesAreDistinctMeshesAndChangesBumpTheVersion) {
    Mesh a = MeshBuilder::Box({1.f, 1.f, 1.f});
    const Mesh b = a;
    EXPECT_NE(a.Id(), b.Id());
    // Read before the call, because the version is compared with its own earlier value and not
    // with a fixed number.
    const auto version = a.Version();
    a.Changed();
    EXPECT_GT(a.Version(), version);
}

} // namespace
