// The kart's parts are sound closed meshes and fit together: wheels on the ground, nose and driver forward.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karts/KartMeshes.h"
#include "tests/support/MeshSoundness.h"

using Engine::Mesh;
using Scrumble::Game::Bunzo::KartMeshes;

namespace {

// Builds each kart part through its KartMeshes function, checks it as a closed solid, then checks
// where the parts sit relative to each other. The table holds builders rather than finished
// meshes, so each part is made under its own named trace and a failure tells which part it came
// from.
TEST(KartMeshesTest, EveryPartIsASoundClosedMesh) {
    const std::vector<std::pair<std::string, std::function<Mesh()>>> parts{
        {"wheel", [] { return KartMeshes::Wheel(0.3f, 0.2f, 14); }},
        {"kart body", [] { return KartMeshes::Body(); }},
        {"bumper", [] { return KartMeshes::Bumper(); }},
        {"Bunzo", [] { return KartMeshes::Bunzo(); }},
    };
    for (const auto& [name, build] : parts) {
        SCOPED_TRACE(name);
        ExpectSoundMesh(build(), true);
    }
}

TEST(KartMeshesTest, PartsFitTogether) {
    const Mesh body = KartMeshes::Body();
    EXPECT_GE(body.BoundsMin().y, 0.f) << "the body stays above the ground";
    EXPECT_GT(body.BoundsMax().z, 0.8f) << "its nose points along +z";
    for (int w = 0; w < 4; ++w) {
        const glm::vec3 p = KartMeshes::WheelPosition(w);
        EXPECT_FLOAT_EQ(p.y, KartMeshes::kWheelRadius) << "wheels touch the ground";
        // Even indices lie on the -x side and the first two are in front: wheel 2 must have x
        // below 0 and z not above 0.
        EXPECT_EQ(p.x < 0.f, w % 2 == 0);
        EXPECT_EQ(p.z > 0.f, w < 2);
    }
    const Mesh bunzo = KartMeshes::Bunzo();
    EXPECT_GT(bunzo.BoundsMax().z, 0.25f) << "Bunzo faces forward";
    bool painted = false, unpainted = false;
    // The conditional picks which flag to set, so one pass finds both kinds; an alpha of exactly
    // 0.5 counts as unpainted.
    for (const glm::vec4& c : bunzo.colors) (c.a > 0.5f ? painted : unpainted) = true;
    EXPECT_TRUE(painted && unpainted) << "fur takes the material's colour, eyes keep their own";
}

} // namespace
