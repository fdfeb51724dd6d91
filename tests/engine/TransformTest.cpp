// Local and world placement, re-parenting and the Euler convention.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/World.h"

using namespace Engine;

namespace {

// Compares each axis separately, so one failure does not hide the others. A failure is reported at
// these lines and not at the caller's.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TransformTest, EulerConventionYawTurnsRightPitchTipsDown) {
    // Positive yaw turns +z toward +x (right, seen from above).
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Positive pitch tips the forward axis down.
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // z is applied first, then x, then y.
    const glm::quat q = EulerToQuat({30, 40, 50});
    // The product acts on a vector from right to left: roll about z, then pitch about x, then yaw
    // about y.
    const glm::quat manual = glm::angleAxis(glm::radians(40.f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(50.f), glm::vec3(0, 0, 1));
    // q and -q describe the same rotation, so the dot product may be 1 or -1 and only its size
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.f, 1e-5f);
}

TEST_F(TransformTest, EulerRoundTrips) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 5}, {45, 270, 300}, {0, 359, 0}};
    for (const glm::vec3& e : cases) {
        // Different angle triples can give the same rotation, so the round trip compares rotations
        // and not the angles themselves.
        const glm::quat back = EulerToQuat(QuatToEuler(EulerToQuat(e)));
        EXPECT_NEAR(std::abs(glm::dot(back, EulerToQuat(e))), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
    // Looking straight down keeps the yaw.
    ExpectNear(EulerToQuat(QuatToEuler(EulerToQuat({90, 30, 0}))) * glm::vec3(0, 0, 1),
               EulerToQuat({90, 30, 0}) * glm::vec3(0, 0, 1));
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale(glm::vec3(2));
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), yaw 90
    // turns it to (2, 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});
    ExpectNear(child->transform().LossyScale(), glm::vec3(2));

    child->transform().SetPosition({10, 4, 0});
    // The inverse order: (10, 4, 0) less the parent's position is (0, 4, 0), the yaw leaves y
    // alone, and halving gives (0, 2, 0).
    ExpectNear(child->transform().LocalPosition(), {0, 2, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetEulerAngles({0, 180, 0});
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({1, 2, 3});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 2, 3});

    // With true the world placement stays and the local values are recomputed: (1, 2, 3) - (5, 0,
    // 0) = (-4, 2, 3), and undoing the half turn flips x and z to (4, 2, -3).
    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().Position(), {1, 2, 3});
    ExpectNear(a->transform().LocalPosition(), {4, 2, -3});
    ExpectNear(a->transform().Forward(), {0, 0, 1});

    // With false the local values stay and the object moves in the world: the half turn makes (1,
    // 2, 3) into (-1, 2, -3), and adding (5, 0, 0) gives (4, 2, -3).
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().LocalPosition(), {1, 2, 3});
    ExpectNear(b->transform().Position(), {4, 2, -3});

    // A parent may not become its own descendant's child.
    parent->transform().SetParent(&a->transform());
    // The request is refused without effect, so the parent stays a root; accepting it would close
    // a loop in the hierarchy.
    EXPECT_EQ(parent->transform().Parent(), nullptr);
}

TEST_F(TransformTest, MovingAParentMarksTheChildChanged) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    // Clears whatever creation and attachment may have set, so the flag seen later can only come
    // from the parent's move.
    child->transform().SetHasChanged(false);
    parent->transform().SetPosition({0, 1, 0});
    EXPECT_TRUE(child->transform().HasChanged());
    ExpectNear(child->transform().Position(), {0, 1, 0});
}

TEST_F(TransformTest, LookAtPointsForward) {
    GameObject* go = GameObject::Create("a");
    go->transform().SetPosition({1, 0, 1});
    // LookAt takes a point in the world, not a direction: from (1, 0, 1) to (1, 0, 5) is +z, and
    // the later target (-3, 0, 1) lies along -x.
    go->transform().LookAt({1, 0, 5});
    ExpectNear(go->transform().Forward(), {0, 0, 1});
    go->transform().LookAt({-3, 0, 1});
    ExpectNear(go->transform().Forward(), {-1, 0, 0});
    ExpectNear(go->transform().Up(), {0, 1, 0});
}

} // namespace
