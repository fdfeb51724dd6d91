// Gathering a frame: canvases as layers in sort order, painter's order inside them, group alpha,
// batching by texture, and storage kept between frames.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace {

class CanvasDrawTest : public UiTest::Scene {
protected:
    // The reference is to a list that the next call refills, so anything to be compared across two
    // builds must be copied out first.
    const UiDrawList& Build() { return UiSystem::Of(world).BuildDrawList(); }
};

TEST_F(CanvasDrawTest, RootCanvasesBecomeLayersInSortOrder) {
    GameObject* hud = MakeCanvas("hud", 10);
    GameObject* menu = MakeCanvas("menu", -1);
    // Its order, 3, would place it between the menu at -1 and the world label at 5, so a hidden
    // canvas that was still gathered would shift the layers checked below.
    GameObject* hidden = MakeCanvas("hidden", 3);
    MakeImage("a", hud, {0.f, 0.f}, {10.f, 10.f});
    MakeImage("b", menu, {0.f, 0.f}, {10.f, 10.f});
    MakeImage("c", hidden, {0.f, 0.f}, {10.f, 10.f});
    hidden->SetActive(false);
    // A canvas inside another is part of it, not a layer of its own.
    GameObject* nested = GameObject::Create("nested", &hud->transform());
    // The high order must have no effect: treated as a root, this canvas would add a fourth layer
    // on top of the hud.
    nested->AddComponent<Canvas>()->sortOrder = 99;
    MakeImage("d", nested, {0.f, 0.f}, {10.f, 10.f});

    GameObject* label = GameObject::Create("label");
    auto* world3d = label->AddComponent<Canvas>();
    world3d->renderMode = RenderMode::WorldSpace;
    world3d->sortOrder = 5;
    world3d->faceCamera = true;
    MakeImage("e", label, {0.f, 0.f}, {10.f, 10.f});

    const UiDrawList& list = Build();
    // The expected order is -1, 5, 10: world and screen canvases are sorted together in one
    // sequence. An ASSERT guards the indexing that follows.
    ASSERT_EQ(list.Layers().size(), 3u);
    EXPECT_EQ(list.Layers()[0].canvas, menu->GetComponent<Canvas>());
    EXPECT_EQ(list.Layers()[1].space, UiLayerSpace::World);
    EXPECT_TRUE(list.Layers()[1].faceCamera);
    EXPECT_EQ(list.Layers()[1].canvasToWorld, world3d->CanvasToWorld());
    const UiDrawLayer& top = list.Layers()[2];
    EXPECT_EQ(top.canvas, hud->GetComponent<Canvas>());
    EXPECT_EQ(top.space, UiLayerSpace::Screen);
    // Both of the hud's images (its own and the nested canvas's) share one command: same texture.
    ASSERT_EQ(top.commandCount, 1u);
    // Two plain images make two quads of six indices each.
    EXPECT_EQ(list.Commands()[top.firstCommand].indexCount, 12u);
}

TEST_F(CanvasDrawTest, ParentsDrawBeforeChildrenAndSiblingsInOrder) {
    GameObject* canvas = MakeCanvas();
    Image* back = MakeImage("back", canvas, {0.f, 0.f}, {10.f, 10.f});
    MakeImage("child", back->gameObject(), {1.f, 0.f}, {10.f, 10.f});
    MakeImage("front", canvas, {2.f, 0.f}, {10.f, 10.f});
    const UiDrawList& list = Build();
    // Each image is a quad of four vertices, so vertices 0, 4 and 8 are the first corners of the
    // three images. Their x positions, 0, 1 and 2, show which image was drawn when: the child
    // comes right after its parent and before the parent's sibling.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices()[0].position.x, 0.f);
    EXPECT_EQ(list.Vertices()[4].position.x, 1.f);
    EXPECT_EQ(list.Vertices()[8].position.x, 2.f);
}

TEST_F(CanvasDrawTest, GroupAlphaMultipliesDownTheHierarchy) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {});
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    RectTransform* inner = MakeRect("inner", panel->gameObject(), {});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* image = MakeImage("image", inner->gameObject(), {0.f, 0.f}, {10.f, 10.f});
    image->color = {1.f, 0.5f, 0.f, 0.8f};

    // The groups give 0.5 * 0.5 = 0.25, and the image's own 0.8 brings the vertex alpha to 0.2.
    EXPECT_FLOAT_EQ(Build().Vertices()[0].color.a, 0.8f * 0.25f);
    // Group alpha touches only the alpha channel; the vertex colour is not premultiplied at this
    // stage.
    EXPECT_EQ(glm::vec3(Build().Vertices()[0].color), glm::vec3(1.f, 0.5f, 0.f));
    // This is the product of the groups alone, without the image's own alpha.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(*image->gameObject()), 0.25f);
    innerGroup->ignoreParentGroups = true;
    // The inner group now cuts off the outer one, leaving 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Build().Vertices()[0].color.a, 0.8f * 0.5f);
    // Must be undone before the outer group fades to 0, or the inner group would keep the image
    // visible at half alpha.
    innerGroup->ignoreParentGroups = false;
    outer->alpha = 0.f; // a faded-out panel draws nothing at all
    EXPECT_TRUE(Build().Empty());
}

TEST_F(CanvasDrawTest, RebuildingReusesTheListsStorage) {
    GameObject* canvas = MakeCanvas();
    for (int i = 0; i < 50; ++i) MakeImage("i", canvas, {i * 10.f, 0.f}, {10.f, 10.f});
    const UiDrawList& first = Build();
    // The pointer and the capacity are saved before the second build. Both builds return the same
    // object, so reading them from first afterwards would compare the list with itself.
    const UiVertex* vertices = first.Vertices().data();
    const std::size_t capacity = first.Vertices().capacity();
    const UiDrawList& second = Build();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Vertices().data(), vertices);
    EXPECT_EQ(second.Vertices().capacity(), capacity);
    // 50 images of four vertices each: the list was cleared before refilling, since appending
    // would have given 400.
    EXPECT_EQ(second.Vertices().size(), 200u);
}

} // namespace
