// Trigger reports: once per new overlap, to both sides, for every kind of partner.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

using Colliders = std::vector<Collider*>;

class PhysicsTriggerTest : public PhysicsFixture {
protected:
    TriggerLog* LogOn(Collider* c) { return c->gameObject()->AddComponent<TriggerLog>(); }
};

TEST_F(PhysicsTriggerTest, TriggersMovedByTransformsReportOncePerNewOverlapOnBothSides) {
    SphereCollider* a = Trigger("a", {0, 0, 0}, 1.f);
    SphereCollider* b = Trigger("b", {5, 0, 0}, 1.f);
    SphereCollider* c = Trigger("c", {0, 5, 0}, 1.f);
    TriggerLog* logA = LogOn(a);
    TriggerLog* logB = LogOn(b);
    TriggerLog* logC = LogOn(c);
    Steps(2);
    EXPECT_TRUE(logA->entered.empty());

    // All three meet at once: each pair once, to both sides, in the order the colliders were made.
    b->transform().SetPosition({1.5f, 0, 0});
    c->transform().SetPosition({0.75f, 1, 0});
    Steps(1);
    EXPECT_EQ(logA->entered, (Colliders{b, c}));
    EXPECT_EQ(logB->entered, (Colliders{a, c}));
    EXPECT_EQ(logC->entered, (Colliders{a, b}));
    c->transform().SetPosition({0, 5, 0});
    b->transform().SetPosition({1.4f, 0, 0}); // still overlapping a: no new report
    Steps(3);
    EXPECT_EQ(logA->entered.size(), 2u);

    b->transform().SetPosition({5, 0, 0});
    Steps(1);
    b->transform().SetPosition({1.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(logA->entered, (Colliders{b, c, b}));
    EXPECT_EQ(logB->entered, (Colliders{a, c, a}));

    // Leaving the world (disabled, or its object inactive) ends the overlap; coming back is a new one.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Steps(1);
    b->gameObject()->SetActive(false);
    Steps(1);
    b->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_EQ(logA->entered, (Colliders{b, c, b, b, b}));
    EXPECT_EQ(logB->entered, (Colliders{a, c, a, a, a}));
    EXPECT_EQ(logC->entered.size(), 2u);
}

TEST_F(PhysicsTriggerTest, MovingBodyEntersStaticTriggerOnceAndPassesThrough) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {4, 1, 4});
    zone->SetIsTrigger(true);
    Rigidbody* ball = Ball("ball", {0, 5, 0});
    Collider* ballCollider = ball->gameObject()->GetComponent<SphereCollider>();
    TriggerLog* zoneLog = LogOn(zone);
    TriggerLog* ballLog = LogOn(ballCollider);
    Steps(80);
    EXPECT_LT(ball->Position().y, -3.f); // triggers never stop anything
    EXPECT_EQ(zoneLog->entered, Colliders{ballCollider});
    EXPECT_EQ(ballLog->entered, Colliders{zone});
}

TEST_F(PhysicsTriggerTest, TriggerMeetsEveryKindOfColliderButItsOwnBodys) {
    struct Case {
        const char* what;
        bool reports;
    };
    const Case cases[] = {
        {"static solid", true},
        {"kinematic body", true},
        {"resting dynamic body", true},
        {"solid on the same object", false},
        {"part of the body it rides", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh;
        FrameDriver freshDriver(fresh, Clock::kFixedStep);
        SphereCollider* trigger = Trigger("trigger", {10, 0, 0}, 1.f);
        TriggerLog* log = LogOn(trigger);
        SphereCollider* partner = nullptr;
        const std::string what = c.what;
        if (what == "solid on the same object") {
            partner = trigger->gameObject()->AddComponent<SphereCollider>();
        } else {
            partner = Sphere("partner", {0, 0, 0}, 1.f);
            if (what != "static solid") {
                auto* body = partner->gameObject()->AddComponent<Rigidbody>();
                body->SetKinematic(what == "kinematic body");
                body->SetUseGravity(false);
            }
            if (what == "part of the body it rides") trigger->transform().SetParent(&partner->transform());
        }
        freshDriver.RunFrames(2);
        trigger->transform().SetPosition({0.5f, 0, 0});
        freshDriver.RunFrames(2);
        EXPECT_EQ(log->entered, c.reports ? Colliders{partner} : Colliders{});
    }
}

// Springs once: the first collider to enter disables this trigger.
class OneShot : public Behaviour<OneShot> {
public:
    int sprung = 0;
    void OnTriggerEnter(Collider*) override {
        ++sprung;
        GetComponent<SphereCollider>()->SetEnabled(false);
    }
};

TEST_F(PhysicsTriggerTest, HandlerThatDisablesItsTriggerEndsThatTriggersReportsOfTheStep) {
    SphereCollider* trampoline = Trigger("trampoline", {0, 0, 0}, 1.f);
    auto* oneShot = trampoline->gameObject()->AddComponent<OneShot>();
    SphereCollider* first = Trigger("first", {5, 0, 0}, 0.5f);
    SphereCollider* second = Trigger("second", {-5, 0, 0}, 0.5f);
    TriggerLog* firstLog = LogOn(first);
    TriggerLog* secondLog = LogOn(second);
    Steps(1);
    first->transform().SetPosition({0.6f, 0, 0});
    second->transform().SetPosition({-0.6f, 0, 0});
    Steps(3);
    EXPECT_EQ(oneShot->sprung, 1);
    EXPECT_TRUE(secondLog->entered.empty());
    EXPECT_TRUE(firstLog->entered.empty()); // its trigger was gone before its own half of the report
    // The others still meet each other.
    first->transform().SetPosition({0.2f, 0, 0});
    second->transform().SetPosition({-0.2f, 0, 0});
    Steps(1);
    EXPECT_EQ(firstLog->entered, Colliders{second});
}

// The clear cases of the trigger pass, as the arena meets them: a kart's trigger sphere over hex
// tiles and a bumper box against spheres. Whatever the sphere plainly overlaps is reported, whatever
// is out of its bounds is not, and two spheres meet exactly when their radii reach.
TEST_F(PhysicsTriggerTest, TriggersOverTilesReportWhatTheyPlainlyReachAndNothingOutOfReach) {
    constexpr float kSize = 4.f; // circumradius of a tile, as in the arenas
    std::vector<HexPrismCollider*> tiles;
    for (int q = -2; q <= 2; ++q) {
        for (int r = -2; r <= 2; ++r) {
            GameObject* go = Place("tile", {kSize * std::sqrt(3.f) * (q + 0.5f * r), -1.f, kSize * 1.5f * r});
            auto* tile = go->AddComponent<HexPrismCollider>();
            tile->SetCircumradius(kSize);
            tile->SetHeight(2.f);
            tiles.push_back(tile);
        }
    }
    Steps(1);
    // The exact distance from a point to an upright prism, worked out here the long way: the nearest
    // point of the hexagon (by its six sides) and of the height, added as a right triangle.
    auto distanceTo = [](const HexPrismCollider& tile, const glm::vec3& point) {
        const glm::vec3 local = point - tile.transform().Position();
        const glm::vec2 p(local.x, local.z);
        glm::vec2 corners[6];
        for (int i = 0; i < 6; ++i) {
            const float angle = glm::radians(30.f + 60.f * static_cast<float>(i));
            corners[i] = tile.Circumradius() * glm::vec2(std::cos(angle), std::sin(angle));
        }
        bool inside = true;
        float across = 1e9f;
        for (int i = 0; i < 6; ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % 6];
            const glm::vec2 edge = b - a;
            if (edge.x * (p.y - a.y) - edge.y * (p.x - a.x) < 0.f) inside = false;
            const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.f, 1.f);
            across = std::min(across, glm::length(p - (a + t * edge)));
        }
        if (inside) across = 0.f;
        const float along = std::max(std::abs(local.y) - 0.5f * tile.Height(), 0.f);
        return std::sqrt(across * across + along * along);
    };
    constexpr float kRadius = 2.6f;
    int checked = 0;
    for (float x = -9.f; x <= 9.f; x += 0.73f) {
        for (float z = -9.f; z <= 9.f; z += 0.81f) {
            for (const float y : {2.4f, 0.9f}) {
                const glm::vec3 center(x, y, z);
                SphereCollider* probe = Trigger("probe", center, kRadius);
                TriggerLog* log = LogOn(probe);
                Steps(1);
                for (HexPrismCollider* tile : tiles) {
                    const float gap = distanceTo(*tile, center) - kRadius;
                    const bool reported = std::find(log->entered.begin(), log->entered.end(), tile) != log->entered.end();
                    const glm::vec3 offset = glm::abs(center - tile->transform().Position());
                    const bool outOfBounds = offset.x > kRadius + kSize + 0.2f || offset.z > kRadius + kSize + 0.2f ||
                                             offset.y > kRadius + 1.2f;
                    if (gap < -0.1f && distanceTo(*tile, center) > 0.1f) {
                        EXPECT_TRUE(reported) << "at " << x << ", " << y << ", " << z;
                        ++checked;
                    }
                    if (outOfBounds || gap > 0.01f) {
                        EXPECT_FALSE(reported) << "at " << x << ", " << y << ", " << z;
                    }
                }
                probe->gameObject()->SetActive(false);
            }
        }
    }
    EXPECT_GT(checked, 500);

    // Two spheres: just apart is no overlap, just reaching is.
    SphereCollider* rock = Sphere("rock", {30.f, 0.f, 0.f}, 1.f);
    SphereCollider* near = Trigger("near", {31.99f, 0.f, 0.f}, 1.f);
    SphereCollider* apart = Trigger("apart", {28.f - 0.01f, 0.f, 0.f}, 1.f);
    TriggerLog* nearLog = LogOn(near);
    TriggerLog* apartLog = LogOn(apart);
    // A bumper box against a sphere well inside its reach, and one beyond its bounds.
    BoxCollider* bumper = Box("bumper", {30.f, 0.f, 20.f}, {4.2f, 3.6f, 1.4f});
    bumper->SetIsTrigger(true);
    TriggerLog* bumperLog = LogOn(bumper);
    SphereCollider* touching = Sphere("touching", {30.f, 0.f, 21.2f}, 1.f);
    Sphere("beyond", {30.f, 0.f, 18.f - 0.3f}, 1.f);
    Steps(1);
    EXPECT_EQ(nearLog->entered, Colliders{rock});
    EXPECT_TRUE(apartLog->entered.empty());
    EXPECT_EQ(bumperLog->entered, Colliders{touching});
}

} // namespace
