// The tutorial arena at work: walls keep the practice kart on the first platform however hard it
// is pushed, and an opened fence no longer stops a kart.
#include "tests/tutorial/TutorialFixture.h"

#include "arena/StageNode.h"
#include "engine/physics/Rigidbody.h"

namespace TutorialTesting {
namespace {

class TutorialStageTest : public TutorialFixture {
protected:
    TutorialStageTest() {
        SetState(Structs::GameState::Tutorial);
        stage = world->InstantiateTemplate(kTutorialStagePath)->GetComponent<TutorialStage>();
        stage->Setup();
    }
    TutorialStage* stage = nullptr;
};

TEST_F(TutorialStageTest, PushesInEveryDirectionLeaveThePracticeKartOnTheFirstPlatform) {
    Bunzo::BunzoController& kart = *stage->tutorialBunzos[0];
    Engine::Transform* home = &Engine::GameObject::Create("Home")->transform();
    home->SetPosition(kart.transform().Position());
    home->SetRotation(kart.transform().Rotation());
    for (int degrees = 0; degrees < 360; degrees += 45) {
        SCOPED_TRACE(degrees);
        kart.Setup(home);
        Steps(5);
        const float radians = glm::radians(static_cast<float>(degrees));
        // A giant's shove, the hardest the tutorial has.
        kart.PushBunzo(glm::vec3(std::sin(radians), 0.f, std::cos(radians)) * Params().pushForce * Params().giantExtraPush);
        Steps(200);
        EXPECT_TRUE(kart.gameObject()->ActiveSelf());
        EXPECT_TRUE(kart.IsNearGround());
        const glm::vec3 p = kart.transform().Position();
        EXPECT_LT(p.z, 8.f); // still in its yard, short of the exit towards the bridge
    }
}

TEST_F(TutorialStageTest, AClosedFenceStopsAKartAndAnOpenedOneLetsItThrough) {
    // The player's kart driving from the start at fence pair 0.
    player->Setup(stage->bunzoCheckPoints[0]);
    Steps(150);
    EXPECT_LT(player->transform().Position().z, -5.f);

    for (int i = 0; i < 2; ++i) {
        stage->fences[i]->SetConstraints(Engine::RigidbodyConstraints::None);
        stage->fences[i]->gameObject()->SetLayer(kOpenedFenceLayer);
    }
    Steps(100);
    EXPECT_GT(player->transform().Position().z, -3.f);
    // Without the impulse the opened fences sink through the floor.
    for (int i = 0; i < 2; ++i) EXPECT_LT(stage->fences[i]->Position().y, -1.f);
}

} // namespace
} // namespace TutorialTesting
