// Layout rectangles: anchors, pivot, size and offsets to screen rectangles; scale and rotation.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/MathUtil.h"
#include "engine/Transform.h"

using namespace Engine;
using UiTest::ExpectRectNear;
using UiTest::Placement;

namespace {

struct LayoutCase {
    const char* what;
    Placement placement;
    Rect expected; // in a 1000 x 2000 screen canvas
};

const LayoutCase kLayoutCases[] = {
    {"pinned to the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 50.f}},
     {450.f, 975.f, 100.f, 50.f}},
    {"bottom-left corner, moved in", {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {10.f, 20.f}, {100.f, 50.f}},
     {10.f, 20.f, 100.f, 50.f}},
    {"top-right corner, moved in", {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-10.f, -20.f}, {100.f, 50.f}},
     {890.f, 1930.f, 100.f, 50.f}},
    {"stretched with margins", {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {-40.f, -60.f}},
     {20.f, 30.f, 960.f, 1940.f}},
    {"bottom bar across the width", {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 100.f}, {0.f, 200.f}},
     {0.f, 100.f, 1000.f, 200.f}},
    {"pivot at its bottom-right", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1.f, 0.f}, {0.f, 0.f}, {100.f, 50.f}},
     {400.f, 1000.f, 100.f, 50.f}},
    {"half-width anchors plus a size", {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {20.f, 40.f}},
     {240.f, 980.f, 520.f, 40.f}},
    {"stretched, pivot off-centre, moved", {{0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}, {5.f, -5.f}, {-100.f, -100.f}},
     {5.f, 95.f, 900.f, 1900.f}},
};

class RectTransformTest : public UiTest::Scene {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    GameObject* canvas = MakeCanvas();
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = MakeRect(c.what, canvas, c.placement);
        ExpectRectNear(rt->GetWorldRect(), c.expected);
        // The local rectangle has the same size, with its origin at the pivot.
        const Rect local = rt->GetLocalRect();
        EXPECT_NEAR(local.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(local.x, -c.placement.pivot.x * c.expected.width, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("r", canvas, {{0.f, 0.f}, {1.f, 1.f}, {0.3f, 0.7f}, {0.f, 0.f}, {0.f, 0.f}});
    rt->SetOffsetMin({10.f, 20.f});
    rt->SetOffsetMax({-30.f, -40.f});
    EXPECT_EQ(rt->OffsetMin(), glm::vec2(10.f, 20.f));
    EXPECT_EQ(rt->OffsetMax(), glm::vec2(-30.f, -40.f));
    ExpectRectNear(rt->GetWorldRect(), {10.f, 20.f, 960.f, 1940.f});
    // Moving the top-right corner leaves the bottom-left where it was.
    rt->SetOffsetMax({0.f, 0.f});
    ExpectRectNear(rt->GetWorldRect(), {10.f, 20.f, 990.f, 1980.f});
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentAndFollowItsChanges) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}});
    RectTransform* child = MakeRect("child", panel->gameObject(), {{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {-10.f, 10.f}, {50.f, 50.f}});
    ExpectRectNear(child->GetWorldRect(), {640.f, 910.f, 50.f, 50.f});
    panel->anchoredPosition = {100.f, 0.f};
    ExpectRectNear(child->GetWorldRect(), {740.f, 910.f, 50.f, 50.f});
    // An object without a RectTransform in between passes its parent's rectangle through.
    GameObject* plain = GameObject::Create("plain", &panel->transform());
    RectTransform* grandchild = MakeRect("grandchild", plain, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}});
    ExpectRectNear(grandchild->GetWorldRect(), panel->GetWorldRect());
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivotForDrawingAndHits) {
    GameObject* canvas = MakeCanvas();
    RectTransform* button = MakeRect("button", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}});
    RectTransform* label = MakeRect("label", button->gameObject(), {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}});
    const glm::vec2 nearEdge(595.f, 1000.f);
    EXPECT_TRUE(button->ContainsScreenPoint(nearEdge));

    // A press punch: 90 % about the centre, children included.
    button->transform().SetLocalScale({0.9f, 0.9f, 1.f});
    ExpectRectNear(button->GetWorldRect(), {410.f, 955.f, 180.f, 90.f});
    ExpectRectNear(label->GetWorldRect(), {410.f, 955.f, 180.f, 90.f});
    EXPECT_FALSE(button->ContainsScreenPoint(nearEdge));
    EXPECT_TRUE(button->ContainsScreenPoint({585.f, 1000.f}));

    // A quarter turn about the centre: the corners swap axes.
    button->transform().SetLocalScale({1.f, 1.f, 1.f});
    button->transform().SetLocalRotation(EulerToQuat({0.f, 0.f, 90.f}));
    ExpectRectNear(button->GetWorldRect(), {450.f, 900.f, 100.f, 200.f});
    const auto corners = button->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 550.f, 1e-3f); // the bottom-left corner turned to the bottom-right
    EXPECT_NEAR(corners[0].y, 900.f, 1e-3f);
    EXPECT_TRUE(button->ContainsScreenPoint({500.f, 1090.f}));
    EXPECT_FALSE(button->ContainsScreenPoint({590.f, 1000.f}));

    // Squashed to nothing: no point is inside.
    button->transform().SetLocalScale({0.f, 0.f, 1.f});
    EXPECT_FALSE(button->ContainsScreenPoint({500.f, 1000.f}));
    EXPECT_FALSE(button->ScreenToLocalPoint({500.f, 1000.f}).has_value());
}

TEST_F(RectTransformTest, ScreenCanvasUnitsFollowTheScalerAndTheScreen) {
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {500.f, 1000.f};
    RectTransform* bar = MakeRect("bar", canvas, {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -10.f}, {0.f, 100.f}});
    // Twice the reference: every canvas unit is two pixels.
    ExpectRectNear(bar->GetWorldRect(), {0.f, 1780.f, 1000.f, 200.f});
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->GetLocalRect().Size(), glm::vec2(500.f, 1000.f));
    // A resized window relayouts at once.
    Screen::Set(500, 1000);
    ExpectRectNear(bar->GetWorldRect(), {0.f, 890.f, 500.f, 100.f});
}

TEST_F(RectTransformTest, WorldCanvasPlacesItsPlaneWithTheObjectsTransform) {
    GameObject* kart = GameObject::Create("kart");
    kart->transform().SetPosition({3.f, 0.f, 5.f});
    GameObject* labelCanvas = GameObject::Create("label canvas", &kart->transform());
    labelCanvas->transform().SetLocalPosition({0.f, 2.f, 0.f});
    auto* canvas = labelCanvas->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->pixelsPerUnit = 100.f;
    labelCanvas->GetComponent<RectTransform>()->sizeDelta = {200.f, 50.f};
    RectTransform* name = MakeRect("name", labelCanvas, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}});
    // In the canvas plane the rectangle is centred on the canvas's pivot...
    ExpectRectNear(name->GetWorldRect(), {-100.f, -25.f, 200.f, 50.f});
    // ...and the plane's right edge is a world unit to the right of the label's origin.
    const glm::vec4 right = canvas->CanvasToWorld() * glm::vec4(100.f, 0.f, 0.f, 1.f);
    EXPECT_NEAR(right.x, 4.f, 1e-4f);
    EXPECT_NEAR(right.y, 2.f, 1e-4f);
    EXPECT_NEAR(right.z, 5.f, 1e-4f);
}

} // namespace
