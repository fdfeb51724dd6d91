// StageNode: set-up, the break (dust, darkening, shake) and the drop, and what switching a tile off
// in the middle of it does.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/StageNode.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "look/ParticleLooks.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

constexpr float kShake = 0.65f; // not a whole number of frame pairs, so no darkening step lands on 1 exactly

class StageNodeTest : public TestSupport::GameTest {
protected:
    StageNodeTest() {
        Engine::GameObject::Create("Info")->AddComponent<GameInfoManager>()->gameplayParams.shakeTime = kShake;
        Engine::GameObject* tile = Engine::GameObject::Create("Tile");
        tile->transform().SetLocalPosition({6.f, 3.f, -2.f});
        Engine::GameObject* model = Engine::GameObject::Create("model", &tile->transform());
        renderer = model->AddComponent<Engine::MeshRenderer>();
        renderer->SetFloat(Engine::PropertyBlock::kColVariantValue, 0.3f); // a value of the tile's own
        dust = Engine::GameObject::Create("dirt", &tile->transform())
                   ->AddComponent<Engine::ParticleSystem>(
                       Scrumble::Game::Look::ParticleLooks::Of(Scrumble::Game::Look::ParticleLook::Dust));
        node = tile->AddComponent<StageNode>(&model->transform());
        node->mr = renderer;
        node->dirtVFX = dust;
        driver.Step(); // a frame has passed, so the delta time is the frame's
    }
    float Breaking() const { return renderer->GetFloat(Engine::PropertyBlock::kBreaking, -1.f); }
    float Y() const { return node->transform().LocalPosition().y; }

    Engine::MeshRenderer* renderer = nullptr;
    Engine::ParticleSystem* dust = nullptr;
    StageNode* node = nullptr;
};

TEST_F(StageNodeTest, SetupEnablesAndPutsTheTileAtHeightZero) {
    node->isEnabled = false;
    node->Setup();
    EXPECT_TRUE(node->isEnabled);
    EXPECT_EQ(node->transform().LocalPosition(), glm::vec3(6.f, 0.f, -2.f));
    EXPECT_TRUE(node->Block().Empty());
    // Set-up makes room for the darkening in the renderer's values without adding one.
    EXPECT_FALSE(renderer->Properties().Has(Engine::PropertyBlock::kBreaking));
    EXPECT_FLOAT_EQ(renderer->GetFloat(Engine::PropertyBlock::kColVariantValue), 0.3f);
    EXPECT_EQ(renderer->Properties().ShaderParams(), glm::vec4(0.f, 0.f, 0.3f, 0.f));
}

TEST_F(StageNodeTest, DarkeningRisesEachFrameOverHalfTheShakeAndNeverShowsOne) {
    node->Setup();
    node->Disable();
    EXPECT_FALSE(node->isEnabled);
    EXPECT_TRUE(dust->IsPlaying());
    const float dt = Engine::Time::DeltaTime();
    const float step = dt * 2.f / kShake;
    EXPECT_FLOAT_EQ(Breaking(), 0.f); // applied at once, before the first wait
    std::vector<float> seen;
    for (int frame = 0; frame < 60; ++frame) {
        driver.Step();
        seen.push_back(Breaking());
    }
    const int rising = static_cast<int>(std::ceil(1.f / step)) - 1; // values step, 2 step, ... below 1
    for (int i = 0; i < rising; ++i) EXPECT_NEAR(seen[static_cast<std::size_t>(i)], step * (i + 1), 1e-4f) << i;
    for (std::size_t i = static_cast<std::size_t>(rising); i < seen.size(); ++i)
        EXPECT_FLOAT_EQ(seen[i], seen[static_cast<std::size_t>(rising) - 1]); // holds its last value
    EXPECT_LT(seen.back(), 1.f);
    // The block was read from the renderer first, so the tile keeps its own values.
    EXPECT_FLOAT_EQ(renderer->GetFloat(Engine::PropertyBlock::kColVariantValue), 0.3f);
}

TEST_F(StageNodeTest, ShakeThenDustAgainThenATwoSecondDropToMinusFifty) {
    node->Setup();
    node->Disable();
    driver.RunSeconds(kShake * 0.5);
    EXPECT_TRUE(node->DisableTween().IsActive());
    const glm::vec3 during = node->transform().LocalPosition();
    EXPECT_LT(glm::distance(during, glm::vec3(6.f, 0.f, -2.f)), 0.25f * std::sqrt(3.f) + 1e-3f);
    dust->Stop();
    dust->Clear();
    driver.RunSeconds(kShake * 0.5 + 0.05);
    EXPECT_TRUE(dust->IsPlaying()); // the second puff, as the drop starts
    EXPECT_GT(Y(), -1.f);
    driver.RunSeconds(1.0); // half the drop, in-sine: 1 - cos(pi/4) of the way
    EXPECT_NEAR(Y(), -50.f * (1.f - std::cos(0.25f * 3.14159265f)), 2.5f);
    driver.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Y(), -50.f);
    EXPECT_FALSE(node->DisableTween().IsActive());
    driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Y(), -50.f); // it stays down, not removed
    EXPECT_TRUE(node->gameObject()->ActiveSelf());
}

TEST_F(StageNodeTest, SwitchedOffDuringTheShakeItStopsAndNeverDrops) {
    node->Setup();
    node->Disable();
    driver.RunSeconds(kShake * 0.5);
    node->gameObject()->SetActive(false);
    EXPECT_FALSE(node->DisableTween().IsActive());
    node->gameObject()->SetActive(true);
    driver.RunSeconds(3.0);
    EXPECT_GT(Y(), -0.5f);
    EXPECT_FALSE(node->DisableTween().IsActive());
    EXPECT_FALSE(node->isEnabled); // a broken tile does not come back by itself
}

TEST_F(StageNodeTest, SetupAgainAfterABreakShowsAnUnbrokenTileThatStaysPut) {
    node->Setup();
    node->Disable();
    driver.RunSeconds(kShake + 0.5); // dropping by now
    node->Setup();
    EXPECT_TRUE(node->isEnabled);
    EXPECT_FLOAT_EQ(Breaking(), 0.f);
    driver.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(Y(), 0.f);
}

TEST_F(StageNodeTest, ACopyPointsAtItsOwnPartsAndRunsNothingOfTheOriginal) {
    node->Setup();
    node->Disable();
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*node->gameObject());
    auto* copied = copy->GetComponent<StageNode>();
    EXPECT_EQ(copied->model, copy->transform().Find("model"));
    EXPECT_EQ(copied->mr, copy->transform().Find("model")->gameObject()->GetComponent<Engine::MeshRenderer>());
    EXPECT_EQ(copied->dirtVFX->gameObject(), copy->transform().Find("dirt")->gameObject());
    EXPECT_FALSE(copied->DisableTween().IsActive());
    EXPECT_TRUE(node->DisableTween().IsActive());
}

TEST_F(StageNodeTest, WorksWithoutRendererOrDust) {
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    auto* plain = bare->AddComponent<StageNode>(&bare->transform());
    plain->Setup();
    plain->Disable();
    driver.RunSeconds(kShake + 2.5);
    EXPECT_FLOAT_EQ(bare->transform().LocalPosition().y, -50.f);
}

} // namespace
