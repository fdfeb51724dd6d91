// Ray casts, sphere casts and sphere overlaps: what they hit, where, and what they never see.
#include <cmath>
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

// Serves twice: a hexagon of circumradius 2 has its sides 2·√3/2 = √3 from the centre, and tiles
// of circumradius s in one row stand s·√3 apart.
const float kSqrt3 = std::sqrt(3.f);

class PhysicsQueryTest : public PhysicsFixture {};

TEST_F(PhysicsQueryTest, RaycastReportsPointNormalDistanceAndColliderOnATurnedBox) {
    BoxCollider* box = Box("box", {0, 1, 0}, {2, 2, 4});
    box->transform().SetEulerAngles({0, 90, 0}); // its 4-long side now lies along x
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -2, 0}, hit)); // direction need not be unit length
    ExpectNear(hit.point, {0, 2, 0}, 1e-3f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
    // From y = 10 to the top at y = 2 is 8 world units. Counting in multiples of the direction,
    // which has length 2, would give 4.
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
    EXPECT_EQ(hit.collider, box);

    ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {-1, 0, 0}, hit));
    // Half of the long side is 2; if the turn had not reached the physics shape, the ray would
    // stop at x = 1.
    EXPECT_NEAR(hit.point.x, 2.f, 1e-3f);
    ExpectNear(hit.normal, {1, 0, 0}, 1e-3f);
}

TEST_F(PhysicsQueryTest, HexPrismIsPointyTopAndHonoursScale) {
    struct Case {
        const char* what;
        float scale;
        glm::vec3 origin, direction;
        float distance;
        glm::vec3 normal; // zero: not checked (a corner)
    };
    // Circumradius 2, height 1, centred on the origin: apothem √3, top at 0.5.
    const Case cases[] = {
        {"flat side faces +x", 1.f, {10, 0, 0}, {-1, 0, 0}, 10.f - kSqrt3, {1, 0, 0}},
        {"corner points along +z", 1.f, {0, 0, 10}, {0, 0, -1}, 8.f, {0, 0, 0}},
        {"top face", 1.f, {0.5f, 10, 0.3f}, {0, -1, 0}, 9.5f, {0, 1, 0}},
        {"scaled side", 2.f, {10, 0, 0}, {-1, 0, 0}, 10.f - 2.f * kSqrt3, {1, 0, 0}},
        {"scaled top", 2.f, {0, 10, 0}, {0, -1, 0}, 9.f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a world of its own that ends with the loop pass, so a tile of an earlier
        // case cannot be hit.
        World fresh;
        auto* hex = GameObject::Create("tile")->AddComponent<HexPrismCollider>();
        hex->SetCircumradius(2.f);
        hex->SetHeight(1.f);
        // Scale 2 doubles both measures: the side moves out to 2·√3 ≈ 3.46, so the ray travels
        // 6.54, and the top rises from 0.5 to 1, so it travels 9.
        hex->transform().SetLocalScale(glm::vec3(c.scale));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.collider, hex);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        if (c.normal != glm::vec3(0.f)) {
            ExpectNear(hit.normal, c.normal, 2e-3f);
        }
        ASSERT_TRUE(Physics::SphereCast(c.origin, 0.25f, c.direction, hit));
        // Head-on, the sphere's centre stops one radius before the point the ray reached; at the
        // corner that is 7.75 instead of 8. This holds for an edge as well as for a face.
        EXPECT_NEAR(hit.distance, c.distance - 0.25f, 2e-3f);
    }
}

TEST_F(PhysicsQueryTest, HexPrismStandsTheSameWayForContactsAsForQueries) {
    // Contacts and trigger reports go through Bullet's own hull: a corner must reach z = 2, a side only x = √3.
    auto* hex = Place("tile", {0, 0, 0})->AddComponent<HexPrismCollider>();
    hex->SetCircumradius(2.f);
    // This trigger spans z = 1.8 to 2.0, inside the corner at 2. The next one begins at x = 1.8,
    // just outside the side at 1.73. A prism turned by 30 degrees would swap the two results.
    SphereCollider* nearCorner = Trigger("nearCorner", {0, 0, 1.9f}, 0.1f);
    SphereCollider* besideSide = Trigger("besideSide", {1.9f, 0, 0}, 0.1f);
    TriggerLog* cornerLog = nearCorner->gameObject()->AddComponent<TriggerLog>();
    TriggerLog* sideLog = besideSide->gameObject()->AddComponent<TriggerLog>();
    Steps(1);
    EXPECT_EQ(cornerLog->entered, std::vector<Collider*>{hex});
    EXPECT_TRUE(sideLog->entered.empty());
    // The same two spheres put to the query side, which must agree with the trigger reports.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 1.9f}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({1.9f, 0, 0}, 0.1f));
}

TEST_F(PhysicsQueryTest, HexTilesAtAxialPositionsCoverTheirFlowerWithoutGaps) {
    // A centre tile and its six neighbours, laid out on x = size·√3·(q + r/2), z = size·1.5·r.
    const float size = 1.f;
    // Pairs of q and r: the centre, then the six steps that lead to a tile sharing a side with it.
    const int axial[7][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
    std::vector<HexPrismCollider*> tiles;
    for (const auto& [q, r] : axial) {
        const glm::vec3 at{size * kSqrt3 * (static_cast<float>(q) + static_cast<float>(r) / 2.f), 0.f,
                           size * 1.5f * static_cast<float>(r)};
        auto* tile = Place("tile", at)->AddComponent<HexPrismCollider>();
        tile->SetCircumradius(size);
        tiles.push_back(tile);
    }
    RaycastHit hit;
    for (HexPrismCollider* tile : tiles) {
        ASSERT_TRUE(Physics::Raycast(tile->WorldCenter() + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
        // A tile that was misplaced or too wide could answer for its neighbour, so the hit must be
        // the tile under the ray and not just some tile.
        EXPECT_EQ(hit.collider, tile);
    }
    // Every point within 1.5 sizes of the centre lies on some tile: the seams leave no gap.
    for (int ring = 1; ring <= 6; ++ring) {
        for (int step = 0; step < 48; ++step) {
            // One step is π/24, or 7.5 degrees, so 48 make a full turn. The shift by a hundredth
            // of a step keeps rays from running exactly along a seam, where a hit would hang on
            // rounding.
            const float angle = (static_cast<float>(step) + 0.01f) * 3.14159265f / 24.f; // off the seams
            // Radii run from 0.25 to 1.5. The notches between the outer tiles lie 2 sizes out, so
            // even the widest ring is still over the flower.
            const float radius = 0.25f * static_cast<float>(ring);
            const glm::vec3 from{radius * std::cos(angle), 5.f, radius * std::sin(angle)};
            EXPECT_TRUE(Physics::Raycast(from, {0, -1, 0}, hit, 10.f)) << from.x << ", " << from.z;
        }
    }
}

TEST_F(PhysicsQueryTest, RaycastHonoursMaskTriggersDistanceAndStartsInside) {
    // The column under the ray holds, from the top: the trigger at y = 7 to 9, high at 3 to 5, low
    // at 0 to 2, and the floor with its top at 0.
    BoxCollider* floor = Floor(0.f, 9);
    BoxCollider* low = Box("low", {0, 1, 0}, {2, 2, 2}, 10);
    BoxCollider* high = Box("high", {0, 4, 0}, {2, 2, 2}, 10);
    SphereCollider* trigger = Trigger("trigger", {0, 8, 0}, 1.f);
    // Puts the trigger on the boxes' layer, so that being a trigger, and not its layer, is what
    // hides it.
    trigger->gameObject()->SetLayer(10);
    struct Case {
        const char* what;
        glm::vec3 origin;
        float maxDistance;
        std::uint32_t mask;
        Collider* expected; // null: no hit
    };
    // High's top is 5 below the start at y = 10, hence reaches of 4.9 and 5.1 on either side of
    // it. The last case starts in the middle of high, so the next solid below, low, must be
    // reported.
    const Case cases[] = {
        {"closest wins, trigger ignored", {0, 10, 0}, Physics::Infinity, Physics::AllLayers, high},
        {"masked layer passes through", {0, 10, 0}, Physics::Infinity, 1u << 9, floor},
        {"nothing on the mask", {0, 10, 0}, Physics::Infinity, 1u << 3, nullptr},
        {"out of reach", {0, 10, 0}, 4.9f, Physics::AllLayers, nullptr},
        {"just within reach", {0, 10, 0}, 5.1f, Physics::AllLayers, high},
        {"starting inside skips that box", {0, 4, 0}, Physics::Infinity, Physics::AllLayers, low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(c.origin, {0, -1, 0}, hit, c.maxDistance, c.mask), c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(hit.collider, c.expected);
        }
    }
    // A zero direction points nowhere and has to come back as no hit, even with solids straight
    // below the origin.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueryTest, SphereCastTouchesWithItsRadiusAndSkipsWhatItStartsIn) {
    BoxCollider* floor = Floor(-5.f, 9);
    BoxCollider* box = Box("box", {0, 0.5f, 0}, {2, 1, 2}, 10); // top at y = 1, sides at x = ±1
    // Lies in the path of the first cast, which would stop at it before the box if triggers
    // counted.
    Trigger("trigger", {0, 3, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    // The centre stops at y = 1.5, one radius above the top, after moving 3.5. The reported point
    // is where the surfaces touch, not where the centre is.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    ExpectNear(hit.point, {0, 1, 0});
    ExpectNear(hit.normal, {0, 1, 0});

    // Beside the box a ray passes, but the sphere clips the top edge at x = 1.
    EXPECT_FALSE(Physics::Raycast({1.3f, 5, 0}, {0, -1, 0}, 8.f));
    ASSERT_TRUE(Physics::SphereCast({1.3f, 5, 0}, 0.5f, {0, -1, 0}, hit, 8.f));
    EXPECT_EQ(hit.collider, box);
    // The centre passes the edge 0.3 to the side, so it touches when it is √(0.25 - 0.09) = 0.4
    // above it: it stops at y = 1.4 after 3.6. The normal runs from the edge to the centre, (0.3,
    // 0.4) over 0.5, or (0.6, 0.8).
    EXPECT_NEAR(hit.distance, 4.f - std::sqrt(0.25f - 0.09f), 1e-4f);
    ExpectNear(hit.point, {1, 1, 0});
    ExpectNear(hit.normal, glm::normalize(glm::vec3(0.3f, std::sqrt(0.16f), 0)));
    // Past the corner, on a slant.
    ASSERT_TRUE(Physics::SphereCast({3, 3, 3}, 0.5f, {-1, -1, -1}, hit));
    EXPECT_EQ(hit.collider, box);
    ExpectNear(hit.point, {1, 1, 1});
    // The cast runs straight at the corner (1, 1, 1), which is √12 ≈ 3.46 away, and the centre
    // stops half a unit before it.
    EXPECT_NEAR(hit.distance, std::sqrt(12.f) - 0.5f, 1e-4f);

    // Starting inside the box, the cast goes on to the floor; a mask skips the box too.
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.5f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, floor);
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, Physics::Infinity, 1u << 9));
    EXPECT_EQ(hit.collider, floor);
}

TEST_F(PhysicsQueryTest, OverlapQueriesFindSolidCollidersOnTheMask) {
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2}, 10);
    SphereCollider* ball = Sphere("ball", {2, 0, 0}, 0.5f, 9);
    Trigger("trigger", {-2, 0, 0}, 0.5f);

    // Spans x = 0.9 to 1.9 and so overlaps both the box, which ends at 1, and the ball, which
    // begins at 1.5.
    EXPECT_TRUE(Physics::CheckSphere({1.4f, 0, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1.6f, 0}, 0.5f));  // above the box
    // Reaches x = -2.4, just into the trigger that begins at -2.5.
    EXPECT_FALSE(Physics::CheckSphere({-2.9f, 0, 0}, 0.5f)); // touches only the trigger
    EXPECT_FALSE(Physics::CheckSphere({1.4f, 0, 0}, 0.5f, 1u << 11));

    // Comparing vectors fixes the order too: box before ball. The one-slot buffer below relies on
    // the same order.
    EXPECT_EQ(Physics::OverlapSphere({1, 0, 0}, 1.f), (std::vector<Collider*>{box, ball}));
    EXPECT_EQ(Physics::OverlapSphere({1, 0, 0}, 1.f, 1u << 9), (std::vector<Collider*>{ball}));
    Collider* buffer[1] = {nullptr};
    // Two colliders overlap the sphere but the buffer has one slot, so the result counts what was
    // written, not what was found.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 1.f, buffer), 1);
    EXPECT_EQ(buffer[0], box);
}

TEST_F(PhysicsQueryTest, InactiveObjectsAndDisabledCollidersLeaveQueriesUntilEnabled) {
    GameObject* parent = Place("parent", {0, 0, 0});
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->transform().SetParent(&parent->transform());
    // No step runs between the calls, so each change has to show in the very next query.
    const auto hits = [] { return Physics::Raycast({0, 10, 0}, {0, -1, 0}); };
    ASSERT_TRUE(hits());
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(hits());
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(hits());
    // The box's own active flag stays on here; an inactive parent alone must take it out.
    parent->SetActive(false);
    EXPECT_FALSE(hits());
    parent->SetActive(true);
    box->SetEnabled(false);
    EXPECT_FALSE(hits());
    box->SetEnabled(true);
    EXPECT_TRUE(hits());
}

TEST_F(PhysicsQueryTest, RadiusChangedAtRunTimeChangesWhatIsHit) {
    // The same change is tried on a collider standing alone and on one that belongs to a
    // Rigidbody.
    for (const bool onABody : {false, true}) {
        SCOPED_TRACE(onABody ? "part of a body" : "static");
        World fresh;
        auto* sphere = GameObject::Create("sphere")->AddComponent<SphereCollider>();
        sphere->SetRadius(0.5f);
        if (onABody) sphere->gameObject()->AddComponent<Rigidbody>()->SetUseGravity(false);
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
        sphere->SetRadius(2.f);
        ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider, sphere);
        // At x = 1 a sphere of radius 2 has its surface at √(4 - 1) ≈ 1.73.
        EXPECT_NEAR(hit.point.y, std::sqrt(3.f), 2e-3f);
        // Shrinking is checked as well, since a larger shape left behind would still be hit.
        sphere->SetRadius(0.5f);
        EXPECT_FALSE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    }
}

TEST_F(PhysicsQueryTest, GrowingABodysSphereKeepsItRestingOnTheFloor) {
    Floor(0.f);
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    Steps(20);
    // The centre is at 0.5, so the grown sphere is suddenly 1 deep in the floor. It has to be
    // pushed up to 1.5 and come to rest there, not be flung away.
    ball->gameObject()->GetComponent<SphereCollider>()->SetRadius(1.5f);
    Steps(100);
    EXPECT_NEAR(ball->Position().y, 1.5f, 0.05f);
    EXPECT_LT(glm::length(ball->Velocity()), 0.1f);
    // Now the bottom hangs 1 above the floor, so a ball that had come to rest must start to fall
    // again.
    ball->gameObject()->GetComponent<SphereCollider>()->SetRadius(0.5f);
    Steps(100);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsQueryTest, StaticColliderMovedThroughItsParentIsHitAtOnceAndDropsWhatRestsOnIt) {
    GameObject* tileRoot = Place("tileRoot", {0, 0, 0});
    GameObject* model = Place("model", {0, 0, 0});
    model->transform().SetParent(&tileRoot->transform(), false);
    auto* hex = model->AddComponent<HexPrismCollider>();
    hex->SetCircumradius(3.f);
    hex->SetHeight(1.f); // top at 0.5
    Rigidbody* ball = Ball("ball", {0, 1.f, 0});
    Steps(50);
    // Tile top at 0.5 plus the ball's radius of 0.5.
    EXPECT_NEAR(ball->Position().y, 1.f, 0.05f);

    tileRoot->transform().SetPosition({0, -3, 0});
    RaycastHit hit;
    // Asked before any step has run. The ray at x = 1.5 passes clear of the ball, which is 0.5
    // wide on each side of x = 0.
    ASSERT_TRUE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, hex);
    // The top was at 0.5 and the parent went down by 3.
    EXPECT_NEAR(hit.point.y, -2.5f, 2e-3f);

    tileRoot->transform().SetEulerAngles({20, 0, 0});
    ASSERT_TRUE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, hex);
    // A tilt of 20 degrees about x gives the top's normal a z part of sin 20° ≈ 0.34, where an
    // untilted top has 0.
    EXPECT_GT(std::abs(hit.normal.z), 0.3f); // the tilted top face

    Steps(50);
    // The ball was left in the air at about y = 1 when its support moved away, so it must not stay
    // at rest there.
    EXPECT_LT(ball->Position().y, -1.f); // it fell after the tile
}

// Between two steps a query syncs only what changed since the last query. Each case runs a query
// first (so the world is synced), changes one thing, and asks again at once: the answer must follow.
TEST_F(PhysicsQueryTest, AQueryBetweenStepsSeesWhatChangedSinceTheQueryBefore) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider& tile, GameObject& tileRoot)> change;
        bool hitAfter;
    };
    // The probe looks down at x = 1.5 on a tile that spans -2 to 2. A shift of 0.1 still covers
    // that spot; a width of 0.5 or a centre at 5 does not.
    const Case cases[] = {
        {"tile dropped through its parent", [](BoxCollider&, GameObject& root) { root.transform().SetPosition({0, -40, 0}); }, false},
        {"tile shaken back under the probe", [](BoxCollider& tile, GameObject&) { tile.transform().SetLocalPosition({0.1f, 0, 0}); }, true},
        {"tile moved to another layer", [](BoxCollider& tile, GameObject&) { tile.gameObject()->SetLayer(3); }, false},
        {"tile turned trigger", [](BoxCollider& tile, GameObject&) { tile.SetIsTrigger(true); }, false},
        {"tile shrunk away from the probe", [](BoxCollider& tile, GameObject&) { tile.SetSize({0.5f, 1, 0.5f}); }, false},
        {"tile's shape moved off the probe", [](BoxCollider& tile, GameObject&) { tile.SetCenter({5, 0, 0}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;
        GameObject* root = Place("tileRoot", {0, 0, 0});
        BoxCollider* tile = Box("tile", {0, 0, 0}, {4, 1, 4}, 9);
        tile->transform().SetParent(&root->transform());
        // A trampoline riding the tile: a solid of its own, on a layer of its own.
        BoxCollider* rider = Box("rider", {1.5f, 1, 0}, {1, 1, 1}, 12);
        rider->transform().SetParent(&tile->transform());
        FrameDriver(fresh, Clock::kFixedStep).RunFrames(1);
        const glm::vec3 probe{1.5f, 10, 0};
        // These two queries bring the world up to date before the change; without them the next
        // query would sync everything anyway and prove little. The mask keeps the rider, which
        // lies above the tile in the probe's path, from answering. The ray ends at y = -10, so a
        // tile dropped to -40 is out of its reach.
        ASSERT_TRUE(Physics::Raycast(probe, {0, -1, 0}, 20.f, 1u << 9));
        ASSERT_TRUE(Physics::CheckSphere({1.5f, 1, 0}, 0.1f, 1u << 12));
        c.change(*tile, *root);
        EXPECT_EQ(Physics::Raycast(probe, {0, -1, 0}, 20.f, 1u << 9), c.hitAfter);
        // The rider follows wherever the tile's object went.
        const glm::vec3 riderAt = rider->transform().Position();
        // Changes to the tile's layer, trigger flag or shape must leave the rider where it was and
        // still solid.
        EXPECT_TRUE(Physics::CheckSphere(riderAt, 0.1f, 1u << 12));
        // The old spot may answer only while the rider still covers it: half its side, 0.5, plus
        // the probe's radius, 0.1, gives 0.6. The shake moves it by 0.1 and keeps the spot
        // covered; the drop moves it by 40 and empties it.
        EXPECT_EQ(Physics::CheckSphere({1.5f, 1, 0}, 0.1f, 1u << 12), glm::distance(riderAt, {1.5f, 1, 0}) < 0.6f);
    }
}

TEST_F(PhysicsQueryTest, ABodyTeleportedBetweenStepsIsFoundWhereItWasPut) {
    Rigidbody* ball = Ball("ball", {0, 5, 0}, 0.5f);
    // Without gravity the ball is still at y = 5 after the step, where the first check looks for
    // it.
    ball->SetUseGravity(false);
    Steps(1);
    ASSERT_TRUE(Physics::CheckSphere({0, 5, 0}, 0.1f));
    ball->SetPosition({10, 5, 0});
    // No step follows the move, so the old place must be empty and the new one filled at once; a
    // stale entry would fail one of the two checks.
    EXPECT_FALSE(Physics::CheckSphere({0, 5, 0}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({10, 5, 0}, 0.1f));
}

} // namespace
