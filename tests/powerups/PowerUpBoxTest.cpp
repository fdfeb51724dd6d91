// Pick-up boxes: taking one, the respawn, the float and spin, and boxes carried by templates.
#include "tests/powerups/PowerUpFixture.h"

#include "arena/ArenaLayout.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/Templates.h"

#include <cmath>

namespace PowerUpTesting {
namespace {

class PowerUpBoxTest : public PowerUpFixture {
protected:
    void ExpectAvailable(const PowerUpBox& box, bool available) {
        EXPECT_EQ(box.IsAvailable(), available);
        EXPECT_EQ(box.model->ActiveSelf(), available);
        EXPECT_EQ(box.trigger->Enabled(), available);
    }
};

TEST_F(PowerUpBoxTest, ATakenBoxHidesAndComesBackAfterTheRespawnTimeInAnyMatchState) {
    struct Case {
        float respawnTime;
        int framesStillGone; // frames of 0.02 s after the take in which it must still be gone
    };
    for (const Case c : {Case{0.f, 0}, Case{1.f, 49}}) {
        SCOPED_TRACE(c.respawnTime);
        Params().powerUpBoxRespawnTime = c.respawnTime;
        SetState(Structs::GameState::Menu);
        PowerUpBox* box = BuildPowerUpBox(nullptr, glm::vec3(0.f));
        Steps(1);
        box->UseBox();
        ExpectAvailable(*box, false);
        EXPECT_TRUE(box->pickUpVFX->IsPlaying());
        Steps(c.framesStillGone);
        ExpectAvailable(*box, false);
        Steps(1 + (c.respawnTime > 0.f ? 1 : 0)); // float sums may need one frame more than the exact count
        ExpectAvailable(*box, true);
    }
}

TEST_F(PowerUpBoxTest, TheModelBobsAndTheCubeSpinsAllTheWayRoundUntilTheBoxIsSwitchedOff) {
    PowerUpBox* box = BuildPowerUpBox(nullptr, glm::vec3(0.f));
    Steps(1);
    Steps(50); // 1 s: halfway up with the in-out ease
    EXPECT_NEAR(box->model->transform().LocalPosition().y, 0.5f * PowerUpBox::kBobHeight, 0.1f);
    Steps(50);
    EXPECT_NEAR(box->model->transform().LocalPosition().y, PowerUpBox::kBobHeight, 0.05f);
    // 2 s into a 3 s linear turn: 240 degrees about the vertical axis, beyond the short way back.
    const glm::vec3 facing = box->cubeModel->transform().LocalRotation() * glm::vec3(0.f, 0.f, 1.f);
    const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    EXPECT_NEAR(yaw, 240.f - 360.f, 3.f);

    box->gameObject()->SetActive(false);
    const float y = box->model->transform().LocalPosition().y;
    Steps(20);
    EXPECT_FLOAT_EQ(box->model->transform().LocalPosition().y, y);
}

TEST_F(PowerUpBoxTest, BoxesCopiedWithATemplateWorkOnTheirOwnParts) {
    // The arena template carries a box on each of its places; the tutorial stage carries one too.
    ArenaTemplate arena = Hexagon(1);
    arena.powerUpBoxPlaces.push_back({HexLayout::Center(HexCoordinates(1, 0))});
    arena.powerUpBoxPlaces.push_back({HexLayout::Center(HexCoordinates(-1, 0))});
    Engine::Templates::Register("Levels/BoxTest", [arena](Engine::Transform* parent) { return ArenaBuilder::Build(arena, parent); });
    Engine::GameObject* first = world->InstantiateTemplate("Levels/BoxTest");
    Engine::GameObject* second = world->InstantiateTemplate("Levels/BoxTest");
    Engine::Templates::Unregister("Levels/BoxTest");

    const std::vector<PowerUpBox*> boxes = second->GetComponentsInChildren<PowerUpBox>();
    ASSERT_EQ(boxes.size(), 2u);
    for (PowerUpBox* box : boxes) {
        EXPECT_TRUE(box->gameObject()->CompareTag(PowerUpBox::kTag));
        EXPECT_EQ(box->trigger->gameObject(), box->gameObject());
        for (Engine::GameObject* part : {box->model, box->cubeModel, box->interrogation}) {
            EXPECT_TRUE(part->transform().IsChildOf(&box->transform()));
        }
        EXPECT_TRUE(box->pickUpVFX->transform().IsChildOf(&box->transform()));
        // Rides the tile under its place.
        EXPECT_NE(box->transform().Parent()->Parent()->gameObject()->GetComponent<StageNode>(), nullptr);
    }
    Steps(1);
    boxes[0]->UseBox();
    EXPECT_FALSE(boxes[0]->model->ActiveSelf());
    EXPECT_TRUE(boxes[1]->model->ActiveSelf());
    for (PowerUpBox* box : first->GetComponentsInChildren<PowerUpBox>()) EXPECT_TRUE(box->model->ActiveSelf());
}

} // namespace
} // namespace PowerUpTesting
