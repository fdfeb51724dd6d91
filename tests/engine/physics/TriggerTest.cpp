// Trigger reports: once per new overlap, to both sides, for every kind of partner.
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

} // namespace
