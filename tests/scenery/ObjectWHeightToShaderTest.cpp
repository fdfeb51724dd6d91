// An object's world height written to its renderer's shader every frame, keeping the other values.
#include <gtest/gtest.h>

#include "scenery/ObjectWHeightToShader.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "core/GameManager.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;
using Engine::PropertyBlock;

namespace {

// Each test puts the feeder on an object, steps the frame driver and reads back what reached the
// renderer. The height comes from the world position, so moving only the parent must change it.
// The renderer's values are shared with other writers, so the feeder may replace its own entry and
// nothing else.
class ObjectWHeightToShaderTest : public TestSupport::GameTest {
protected:
    ObjectWHeightToShaderTest() { Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); } // runs the frame pass
};

TEST_F(ObjectWHeightToShaderTest, WritesTheWorldHeightEveryFrameAndKeepsOtherValues) {
    Engine::GameObject* parent = Engine::GameObject::Create("Kart");
    parent->transform().SetPosition({0.f, -2.f, 0.f});
    Engine::GameObject* shell = Engine::GameObject::Create("Shell", &parent->transform());
    shell->transform().SetLocalPosition({0.f, 0.5f, 0.f});
    auto* renderer = shell->AddComponent<Engine::MeshRenderer>();
    renderer->SetFloat(PropertyBlock::kBreaking, 0.4f);
    auto* feeder = shell->AddComponent<ObjectWHeightToShader>();
    // Called without an argument, it picks up the renderer on the feeder's own object, so the
    // renderer is added first.
    feeder->SetMeshRenderer();
    ASSERT_EQ(feeder->mr, renderer);

    driver.Step();
    EXPECT_FLOAT_EQ(renderer->GetFloat(PropertyBlock::kObjWorldHeight), -1.5f);
    EXPECT_FLOAT_EQ(feeder->height, -1.5f);

    // Sinking further, and someone else changing another value meanwhile.
    parent->transform().SetPosition({3.f, -6.f, 1.f});
    renderer->SetFloat(PropertyBlock::kColVariantValue, -0.3f);
    driver.Step();
    // The parent's -6 plus the local 0.5 gives -5.5.
    EXPECT_FLOAT_EQ(renderer->GetFloat(PropertyBlock::kObjWorldHeight), -5.5f);
    EXPECT_FLOAT_EQ(renderer->GetFloat(PropertyBlock::kBreaking), 0.4f);
    EXPECT_FLOAT_EQ(renderer->GetFloat(PropertyBlock::kColVariantValue), -0.3f);
    // The height also travels as the y component of the packed shader parameters.
    EXPECT_FLOAT_EQ(renderer->Properties().ShaderParams().y, -5.5f);
}

TEST_F(ObjectWHeightToShaderTest, WithoutARendererItDoesNothing) {
    auto* feeder = Engine::GameObject::Create("Prop")->AddComponent<ObjectWHeightToShader>();
    feeder->transform().SetPosition({0.f, 7.f, 0.f});
    driver.RunFrames(2);
    // The object stands at 7, so 0 shows that the height was not even read.
    EXPECT_EQ(feeder->height, 0.f);
}

} // namespace
