// Collision layers: the shipped settings, strict loading, and the matrix at work in contacts and triggers.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/physics/LayerMatrix.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

// Tests collision layers first as data, then in motion. The data tests load the shipped asset or
// build settings as JSON in memory, then check which pairs a LayerMatrix lets collide, or which
// field an AssetError names. The last test switches one pair of layers off and on again through
// Physics, and watches what that does to balls dropped over a floor and a trigger.
class PhysicsLayerTest : public PhysicsFixture {};

TEST_F(PhysicsLayerTest, ShippedSettingsNameTheGameLayersAndLetTheGameLayersMeet) {
    const LayerMatrix shipped = LayerMatrix::LoadAsset();
    EXPECT_EQ(shipped.Name(0), "Default");
    const std::pair<const char*, int> named[] = {{"KartSphere", 8}, {"Floor", 9}, {"Obstacle", 10},
                                                 {"Kart", 11},      {"HillFloor", 13}, {"Bumper", 16}};
    for (const auto& [name, layer] : named) EXPECT_EQ(Physics::NameToLayer(name), layer) << name;
    EXPECT_EQ(Physics::NameToLayer("Nope"), -1);
    // Layers 9 and 13 become bits 9 and 13: 512 + 8192 = 8704.
    EXPECT_EQ(Physics::GetMask({"Floor", "HillFloor"}), 8704u); // the karts' ground mask
    // Spheres roll on both floors and hit obstacles and each other; triggers and bumpers see karts.
    // Bumpers hear of karts and bumpers only, never of the spheres, floors or obstacles under them.
    const auto apart = [](int a, int b) {
        // The partner's layer when a bumper is in the pair, otherwise -1, which matches nothing,
        // so the pair must collide. Bumper with Kart gives 11 and Bumper with itself gives 16, so
        // those collide as well.
        const int other = a == 16 ? b : b == 16 ? a : -1;
        return other == 8 || other == 9 || other == 10 || other == 13;
    };
    // Walks every pair in both orders, so a one-sided matrix entry fails too.
    for (const auto& a : named) {
        for (const auto& b : named)
            EXPECT_EQ(shipped.Collides(a.second, b.second), !apart(a.second, b.second)) << a.first << " with " << b.first;
    }
}

TEST_F(PhysicsLayerTest, IgnoreListIsSymmetric) {
    nlohmann::ordered_json settings = {{"layerNames", std::vector<std::string>(32, "")},
                                       {"ignore", {{{"layer", 11}, {"with", 12}}}}};
    const LayerMatrix matrix = LayerMatrix::Read(AssetReader("Physics.json", settings));
    EXPECT_FALSE(matrix.Collides(11, 12));
    EXPECT_FALSE(matrix.Collides(12, 11));
    EXPECT_TRUE(matrix.Collides(11, 11));
    EXPECT_TRUE(matrix.Collides(12, 12));
}

TEST_F(PhysicsLayerTest, WrongSettingsStopWithTheFieldName) {
    std::vector<std::string> names(32, "");
    std::vector<std::string> twice = names;
    // The error must name the second use of the name, slot 11, not slot 3.
    twice[3] = "Kart";
    twice[11] = "Kart";
    struct Case {
        const char* what;
        nlohmann::ordered_json settings;
        const char* field;
    };
    const Case cases[] = {
        {"no names", {{"ignore", nlohmann::ordered_json::array()}}, "layerNames"},
        {"31 names", {{"layerNames", std::vector<std::string>(31, "")}, {"ignore", nlohmann::ordered_json::array()}},
         "layerNames"},
        {"a name twice", {{"layerNames", twice}, {"ignore", nlohmann::ordered_json::array()}}, "layerNames[11]"},
        {"layer out of range", {{"layerNames", names}, {"ignore", {{{"layer", 32}, {"with", 1}}}}}, "ignore[0].layer"},
        {"pair half missing", {{"layerNames", names}, {"ignore", {{{"layer", 3}}}}}, "ignore[0].with"},
        {"no ignore list", {{"layerNames", names}}, "ignore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            LayerMatrix::Read(AssetReader("Physics.json", c.settings));
            // Not fatal, so one wrongly accepted case does not hide the cases after it.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.field, c.field) << e.what();
            EXPECT_EQ(e.file, "Physics.json");
        }
    }
}

TEST_F(PhysicsLayerTest, IgnoredLayersNeitherTouchNorReportUntilMetAgain) {
    Floor(0.f, 13);
    // The zone fills heights 2.5 to 3.5, right in the ghost's path to the floor.
    BoxCollider* zone = Box("zone", {0, 3, 0}, {4, 1, 4}, 13);
    zone->SetIsTrigger(true);
    TriggerLog* log = zone->gameObject()->AddComponent<TriggerLog>();
    Physics::IgnoreLayerCollision(12, 13);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 12));
    Rigidbody* ghost = Ball("ghost", {0, 5, 0}, 0.5f, 12);
    // At 0.02 s a step the free fall is about 7.2, from 5 down to about -2.2.
    Steps(60);
    EXPECT_LT(ghost->Position().y, -1.f); // fell through the floor
    EXPECT_TRUE(log->entered.empty());

    Physics::IgnoreLayerCollision(12, 13, false);
    Rigidbody* solid = Ball("solid", {5, 5, 0}, 0.5f, 12);
    // Moved under the new ball and away from the ghost, so one entry can only be solid's.
    zone->transform().SetPosition({5, 3, 0});
    Steps(100);
    EXPECT_NEAR(solid->Position().y, 0.5f, 0.05f);
    ASSERT_EQ(log->entered.size(), 1u);
    EXPECT_EQ(log->entered[0]->gameObject(), solid->gameObject());
}

} // namespace
