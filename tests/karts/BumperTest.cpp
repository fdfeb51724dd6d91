// Bumper contacts between karts: side hits with recoil, bumper meetings, and what is ignored.
#include "tests/karts/KartFixture.h"

#include "core/CollisionLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "karts/Bumper.h"

namespace KartTesting {
namespace {

class BumperTest : public KartFixture {
protected:
    BumperTest() {
        Params().pushForce = 30.f; // the default push, whatever the shipped tuning
        BuildArena(Hexagon(3));
        SetState(Structs::GameState::Game);
    }
};

// The velocities of two karts as they are when a push is announced.
struct PushProbe {
    BunzoController* first;
    BunzoController* second;
    std::vector<std::int32_t> ids;
    glm::vec3 firstVelocity{0.f}, secondVelocity{0.f}, firstPosition{0.f}, secondPosition{0.f};
    void OnPush(std::int32_t id) {
        if (ids.empty()) {
            firstVelocity = first->myRb->Velocity();
            secondVelocity = second->myRb->Velocity();
            firstPosition = first->transform().Position();
            secondPosition = second->transform().Position();
        }
        ids.push_back(id);
    }
};

TEST_F(BumperTest, ASideHitThrowsTheTargetWithThePushAndKicksTheBumperBack) {
    struct Case {
        const char* name;
        bool speedBoost; // the bumping kart is push-immune while its power-up runs
    };
    for (const Case c : {Case{"plain", false}, Case{"bumper kart boosted", true}}) {
        SCOPED_TRACE(c.name);
        BunzoController* target = Kart(2, {0.f, 0.f, 0.f}, 0.f);    // standing, side on
        BunzoController* bumper = Kart(1, {-14.f, 0.f, 0.f}, 90.f); // driving at its side
        target->autoMove = false;
        if (c.speedBoost) {
            bumper->CurrentPowerUp().powerUpType = Structs::PowerUpType::SpeedBoost;
            bumper->CurrentPowerUp().isActive = true;
            bumper->CurrentPowerUp().timeRemaining = 100.f;
        }
        PushProbe probe{bumper, target, {}};
        EventsManager::OnPlayerPush.Subscribe(&probe, &PushProbe::OnPush);
        Steps(3);
        EXPECT_TRUE(probe.ids.empty()); // each bumper touches its own kart's trigger sphere: nothing
        for (int i = 0; i < 100 && probe.ids.empty(); ++i) Steps(1);
        EventsManager::OnPlayerPush.Unsubscribe(&probe, &PushProbe::OnPush);

        ASSERT_EQ(probe.ids, std::vector<std::int32_t>{1});
        const glm::vec3 line = glm::normalize(probe.secondPosition - probe.firstPosition);
        EXPECT_NEAR(glm::distance(probe.secondVelocity, line * 30.f), 0.f, 1e-3f);
        if (c.speedBoost) {
            EXPECT_GT(probe.firstVelocity.x, 0.9f * Params().maxSpeed * Params().speedBoost); // still charging ahead
            Steps(1);
            const float boost = Params().maxSpeed * Params().speedBoost;
            const glm::vec3 boosted = bumper->vehicleModel->Forward() * boost;
            EXPECT_NEAR(glm::distance(bumper->myRb->Velocity(), boosted), 0.f, 0.1f * boost); // less one step of drag
        } else {
            EXPECT_NEAR(glm::distance(probe.firstVelocity, line * -9.f), 0.f, 1e-3f);
        }
        Engine::GameObject::Destroy(target->transform().Parent()->gameObject());
        Engine::GameObject::Destroy(bumper->transform().Parent()->gameObject());
        Steps(1);
    }
}

TEST_F(BumperTest, TwoBumpersMeetingThrowEachKartAwayAndBothAnnounceIt) {
    // Slowly, so that the bumpers meet in a step of their own before either reaches the other's body.
    BunzoController* left = Kart(1, {-4.f, 0.f, 0.f}, 90.f);
    BunzoController* right = Kart(2, {4.f, 0.f, 0.f}, 270.f);
    for (BunzoController* kart : {left, right}) kart->autoMove = false;
    Steps(2);
    left->myRb->SetVelocity({8.f, 0.f, 0.f});
    right->myRb->SetVelocity({-8.f, 0.f, 0.f});
    PushProbe probe{left, right, {}};
    EventsManager::OnPlayerPush.Subscribe(&probe, &PushProbe::OnPush);
    for (int i = 0; i < 100 && probe.ids.empty(); ++i) Steps(1);
    EventsManager::OnPlayerPush.Unsubscribe(&probe, &PushProbe::OnPush);

    std::vector<std::int32_t> ids = probe.ids;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2}));
    // Both pushes happened in that one step: no recoil, each thrown away with the full push.
    const glm::vec3 line = glm::normalize(right->transform().Position() - left->transform().Position());
    EXPECT_NEAR(glm::distance(left->myRb->Velocity(), line * -30.f), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(right->myRb->Velocity(), line * 30.f), 0.f, 1e-3f);
}

TEST_F(BumperTest, IgnoresKartLayerObjectsWithoutAKartAndEverythingElse) {
    BunzoController* kart = Kart(1, {0.f, 0.f, 0.f}, 0.f);
    kart->autoMove = false;
    Bumper* bumper = kart->bumper->gameObject()->GetComponent<Bumper>();
    ASSERT_NE(bumper, nullptr);
    EXPECT_EQ(bumper->Controller(), kart);
    KartEvents events;
    Steps(3);

    // A trigger on the kart layer that is no kart, and a solid obstacle, both in front of the bumper.
    for (int layer : {CollisionLayers::kKart, CollisionLayers::kObstacle}) {
        Engine::GameObject* thing = Engine::GameObject::Create("Thing");
        thing->SetLayer(layer);
        thing->transform().SetPosition(kart->bumper->Position() + glm::vec3(0.f, 0.f, 0.5f)); // clear of the sphere
        auto* sphere = thing->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(layer == CollisionLayers::kKart);
        Steps(2);
        Engine::GameObject::Destroy(thing);
        Steps(1);
    }
    EXPECT_EQ(events.Count('P'), 0);
    EXPECT_LT(Speed(*kart), 0.05f);
}

// A kart a shove sends into the water is put down to the shover (stars and coins count it); one that
// drives off by itself is put down to nobody.
TEST_F(BumperTest, AFallAfterAShoveIsCreditedToTheShoverAndADriveOffToNobody) {
    BunzoController* target = Kart(2, {17.f, 0.f, 0.f}, 0.f);   // standing near the edge, side on
    Kart(1, {3.f, 0.f, 0.f}, 90.f);                             // driving at its side, towards the edge
    BunzoController* loner = Kart(3, {0.f, 0.f, -14.f}, 180.f); // driving off the far edge
    target->autoMove = false;
    KartEvents events;
    for (int i = 0; i < 400 && (target->gameObject()->ActiveSelf() || loner->gameObject()->ActiveSelf()); ++i) Steps(1);
    ASSERT_FALSE(target->gameObject()->ActiveSelf());
    ASSERT_FALSE(loner->gameObject()->ActiveSelf());
    EXPECT_EQ(target->LastFallCause(), FallCause::Push);
    EXPECT_EQ(target->ShovedOffBy(), 1);
    EXPECT_EQ(loner->ShovedOffBy(), BunzoController::kNoShover);
    // A new match forgets the old credit.
    target->Setup(Spawn({0.f, 0.f, 0.f}, 0.f));
    EXPECT_EQ(target->ShovedOffBy(), BunzoController::kNoShover);
}

} // namespace
} // namespace KartTesting
